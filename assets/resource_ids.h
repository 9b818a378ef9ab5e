// Numbers of the resources embedded in the program image; shared by the
// resource script and the code.
#pragma once

#define IDI_WINDOW_ICON 1
#define IDR_PANORAMA_1024 101
#define IDR_PANORAMA_2048 102
#define IDR_BANNER_LOW 103
#define IDR_BANNER_MEDIUM 104
#define IDR_HELP_PICTURE 105
