// The forms runtime: top-level forms, picture boxes, labels and timers over
// Win32, with the event order the saver's windows are written against.
//
// Units: a top-level form is placed and sized in twips, whatever its own
// scale unit; positions of controls are in their container's scale unit
// (pixels or twips). Events reach the system as plain values.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/bitmap.h"
#include "forms/picture.h"

namespace forms {

enum class BorderStyle { None, FixedSingle };
enum class WindowState { Normal, Minimized, Maximized };
enum class ScaleMode { Twip, Pixel };
enum class StartUpPosition { Manual, CenterScreen };

class Form;
class Label;

// Something that holds controls: a form or a picture box.
class Container {
 public:
  virtual ~Container() = default;
  virtual HWND ContainerWindow() const = 0;
  virtual ScaleMode ContainerScale() const = 0;
  std::vector<Label*> labels;  // drawn by the container, in stacking order
};

// A control that is a window of its own (the picture box); geometry in the
// container's scale unit.
class Control {
 public:
  Control(Form& form, Container& container, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  HWND hWnd() const { return hwnd_; }
  Container& Parent() const { return *container_; }

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left, double top, double width, double height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  // Gives the control the keyboard focus when its form is the active window.
  void SetFocus();

 protected:
  friend class Form;
  virtual void Create(HWND parent) = 0;
  void ApplyGeometry();
  int ToPixelsX(double v) const;
  int ToPixelsY(double v) const;

  Form* form_;
  Container* container_;
  std::string name_;
  HWND hwnd_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
};

// A picture box: draws its picture unscaled from its top-left corner, holds
// labels, and raises KeyDown, MouseMove and Paint.
class PictureBox : public Control, public Container {
 public:
  PictureBox(Form& form, Container& container, std::string name);
  ~PictureBox() override;

  // Design settings.
  int pictureResource = 0;            // embedded JPEG picture, 0 for none
  bool border = false;                // the form layer's fixed-single border
  bool hasBackColor = true;           // false: the box erases nothing (OpenGL surfaces)
  COLORREF backColor = 0x8000000F;    // a system colour index | 0x80000000, or RGB
  ScaleMode scaleMode = ScaleMode::Twip;

  std::function<void(int16_t& keyCode, int16_t& shift)> KeyDown;
  std::function<void(int16_t button, int16_t shift, float x, float y)> MouseMove;
  std::function<void()> Paint;

  // The device context; the class keeps one per window, so it is the same
  // for the box's whole life.
  HDC hDC();
  // The client area in the box's own scale unit.
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Writes the box's picture as a 24-bit Windows bitmap into the held
  // file, and tells the size it wrote (see SavePictureResource).
  PictureSize SavePicture(HeldFile& file) const;
  // The box's picture as the pixel block of that bitmap file.
  BitmapRows PictureAsBitmapRows() const;

  HWND ContainerWindow() const override { return hwnd_; }
  ScaleMode ContainerScale() const override { return scaleMode; }

  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

 protected:
  void Create(HWND parent) override;

 private:
  void OnPaint();
  void EnsureBitmap();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  int bitmapWidth_ = 0, bitmapHeight_ = 0;
};

// A windowless label, drawn by its container.
class Label {
 public:
  Label(Container& container, std::string caption);
  std::string caption;        // UTF-8
  double left = 0, top = 0;   // container's scale unit
  COLORREF foreColor = RGB(0, 0, 0);
  std::string fontName = "MS Sans Serif";
  double fontSize = 8.25;     // points
  bool bold = false, italic = false;
  int charset = DEFAULT_CHARSET;

  // The label's font for the device context, as Draw uses it; the caller
  // deletes it.
  HFONT NewFont(HDC dc) const;
  void Draw(HDC dc, ScaleMode scale) const;
};

// A timer: ticks every interval milliseconds while enabled and its form is loaded.
class Timer {
 public:
  Timer(Form& form, unsigned interval, std::function<void()> tick);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  unsigned Interval() const { return interval_; }

 private:
  friend class Form;
  void Apply();
  Form* form_;
  unsigned interval_;
  bool enabled_ = true;
  UINT_PTR id_ = 0;
  std::function<void()> tick_;
};

class Form : public Container {
 public:
  Form();
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Design settings.
  std::string caption;  // UTF-8
  BorderStyle borderStyle = BorderStyle::FixedSingle;
  WindowState windowState = WindowState::Normal;
  ScaleMode scaleMode = ScaleMode::Twip;
  StartUpPosition startUpPosition = StartUpPosition::Manual;
  bool showInTaskbar = true;
  bool minButton = true, maxButton = true;
  int iconResource = 0;
  COLORREF backColor = 0x8000000F;
  // Client area at design, in twips.
  double designLeft = 0, designTop = 0, designWidth = 4800, designHeight = 3600;

  // Loads the form (creates its windows, raises Load) unless it is loaded.
  void Load();
  // Loads, then shows the form in its window state: Resize, Activate, then
  // the picture boxes' Paint.
  void Show();
  // Raises Unload; unless cancelled, destroys the windows, then Terminate.
  void Unload();
  bool IsLoaded() const { return hwnd_ != nullptr; }
  // The form's window; asking a form that is not loaded loads it first.
  HWND hWnd();

  // Outer position and size, in twips.
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetWidth(double twips);
  void SetHeight(double twips);
  void Move(double left, double top, double width, double height);
  // The client area in the form's scale unit.
  double ScaleWidth() const;
  double ScaleHeight() const;

  HWND ContainerWindow() const override { return hwnd_; }
  ScaleMode ContainerScale() const override { return scaleMode; }

  static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  // The loaded forms of the program.
  static const std::vector<Form*>& LoadedForms();
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

 protected:
  virtual void Form_Load() {}
  virtual void Form_Resize() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Unload(int16_t& /*cancel*/) {}
  virtual void Form_Terminate() {}

 private:
  friend class Control;
  friend class Timer;
  void OnActivate(WPARAM wp, LPARAM lp);
  void DestroyWindows();

  HWND hwnd_ = nullptr;
  bool loading_ = false;
  bool showing_ = false;
  std::vector<Control*> controls_;  // registered by the controls' constructors
  std::vector<Timer*> timers_;
};

// True when the window belongs to one of the program's loaded forms.
bool IsProgramForm(HWND hwnd);

}  // namespace forms
