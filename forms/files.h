// The file and folder operations of the forms runtime. Paths are UTF-8.
// Each throws forms::Failure when the platform refuses it.
#pragma once

#include <cstdio>
#include <string>

namespace forms {

void Kill(const std::string& file);     // deletes a file
void RmDir(const std::string& folder);  // removes an empty folder
void MkDir(const std::string& folder);  // makes a folder
void FileCopy(const std::string& source, const std::string& target);  // replaces the target

// A file made new and held open through one handle, from its making until
// Close or the end of the object: meanwhile others may read it, if they let
// it be deleted, but nobody can open it for writing, rename anything over
// it or delete it, so what is read back through the handle is what was
// written through it, and no reader can keep it from its removal.
class HeldFile {
 public:
  // Makes the file; fails when anything already stands at path (a file
  // that is not ours is never written), or when the file cannot be made.
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // The byte stream over the handle, for writing and then reading; nullptr
  // once closed.
  std::FILE* Stream() const { return stream_; }
  // Hands everything written to the system and goes back to the file's
  // start; fails when the system refuses what was written (a full disk).
  void Rewind();
  // Lets go of the file; nothing is done with it after this.
  void Close() noexcept;

 private:
  std::FILE* stream_ = nullptr;
};

}  // namespace forms
