// The file and folder operations of the forms runtime. Each throws
// forms::Failure when the platform refuses it.
#pragma once

#include <string>

namespace forms {

void Kill(const std::string& file);     // deletes a file
void RmDir(const std::string& folder);  // removes an empty folder
void MkDir(const std::string& folder);  // makes a folder
void FileCopy(const std::string& source, const std::string& target);  // replaces the target

}  // namespace forms
