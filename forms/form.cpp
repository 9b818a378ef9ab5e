/*
 * Maps forms, picture boxes, labels and timers onto Win32 windows and turns window messages into
 * the program's events. Controls and timers add themselves to their form, and labels to their
 * container, on construction; Form::Load later creates the windows from the stored properties,
 * runs Form_Load and arms the timers. From then on messages pass through Dispatch to the object's
 * HandleMessage. The flags loading_ and showing_ hold back events that Windows raises while a form
 * is being built or shown, so that Show can raise them once and in a fixed order.
 */
#include "forms/form.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "forms/app.h"
#include "forms/failure.h"
#include "forms/picture.h"
#include "forms/win32_text.h"

namespace forms {

namespace {

constexpr wchar_t kFormClass[] = L"OrvantaForm";
constexpr wchar_t kPictureClass[] = L"OrvantaPicture";

// The list lives inside the function, so it is built at first use and is ready whatever order the
// program's static objects are built in.
std::vector<Form*>& Loaded() {
  static std::vector<Form*> forms;
  return forms;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

COLORREF ResolveColour(COLORREF c) {
  // The high bit marks a system colour, by its index, as the form designer stores them.
  return (c & 0x80000000u) ? GetSysColor(static_cast<int>(c & 0xFFu)) : c;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

void FillBackground(HWND hwnd, HDC dc, COLORREF colour) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  HBRUSH brush = CreateSolidBrush(ResolveColour(colour));
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

int TwipsToPixelsX(double twips) { return Round(twips / Screen::TwipsPerPixelX()); }
int TwipsToPixelsY(double twips) { return Round(twips / Screen::TwipsPerPixelY()); }

int16_t ShiftState() {
  int16_t s = 0;
  // A negative state means the key is down. The bits add up: Shift with Alt gives 1 + 4 = 5.
  if (GetKeyState(VK_SHIFT) < 0) s |= 1;
  if (GetKeyState(VK_CONTROL) < 0) s |= 2;
  if (GetKeyState(VK_MENU) < 0) s |= 4;
  return s;
}

int16_t MouseButtons(WPARAM wp) {
  int16_t b = 0;
  if (wp & MK_LBUTTON) b |= 1;
  if (wp & MK_RBUTTON) b |= 2;
  if (wp & MK_MBUTTON) b |= 4;
  return b;
}

void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  // One structure serves both registrations; the form class is registered first, so the CS_OWNDC
  // set further down applies to picture boxes alone.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = Instance();
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);

  wc.lpfnWndProc = Form::WindowProc;
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);

  // One device context per picture box for its whole life: an OpenGL
  // surface keeps its pixel format and context on it.
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = PictureBox::WindowProc;
  wc.lpszClassName = kPictureClass;
  RegisterClassExW(&wc);
}

// Messages before the object is linked go to the default procedure; a
// failure never crosses into the platform.
template <class T>
LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE carries the pointer given as the last argument of CreateWindowExW; storing it here
  // lets later messages find their object.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || self->ContainerWindow() != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
  try {
    return self->HandleMessage(msg, wp, lp);
  } catch (...) {
    // UnhandledFailure does not return, so this path needs no result.
    UnhandledFailure();
  }
}

}  // namespace

bool IsProgramForm(HWND hwnd) {
  if (!hwnd) return false;
  for (Form* f : Loaded())
    if (f->ContainerWindow() == hwnd) return true;
  return false;
}

// ---------------------------------------------------------------- Control

Control::Control(Form& form, Container& container, std::string name)
    : form_(&form), container_(&container), name_(std::move(name)) {
  form.controls_.push_back(this);
}

int Control::ToPixelsX(double v) const {
  // In a container measured in pixels the value is only rounded; otherwise it is taken as twips,
  // so 1500 twips at 96 dpi become 100 pixels.
  return container_->ContainerScale() == ScaleMode::Pixel ? Round(v) : TwipsToPixelsX(v);
}
int Control::ToPixelsY(double v) const {
  return container_->ContainerScale() == ScaleMode::Pixel ? Round(v) : TwipsToPixelsY(v);
}

void Control::ApplyGeometry() {
  // Before the window exists the values are only stored, and Create reads them. Negative sizes are
  // cut to 0 on the way to the window, while the stored value stays as given.
  if (!hwnd_) return;
  SetWindowPos(hwnd_, nullptr, ToPixelsX(left_), ToPixelsY(top_), std::max(0, ToPixelsX(width_)),
               std::max(0, ToPixelsY(height_)), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetLeft(double v) { left_ = v; ApplyGeometry(); }
void Control::SetTop(double v) { top_ = v; ApplyGeometry(); }
void Control::SetWidth(double v) { width_ = v; ApplyGeometry(); }
void Control::SetHeight(double v) { height_ = v; ApplyGeometry(); }
void Control::Move(double left, double top, double width, double height) {
  // All four values are stored before the one ApplyGeometry, so the window goes to its new place
  // in a single step rather than through mixed positions.
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
}

void Control::SetVisible(bool v) {
  visible_ = v;
  // SW_SHOWNA shows the window without activating it. Without a window the flag alone changes, and
  // Create turns it into WS_VISIBLE.
  if (hwnd_) ShowWindow(hwnd_, v ? SW_SHOWNA : SW_HIDE);
}

void Control::SetFocus() {
  // The focus moves within the program's active form only: giving it to a
  // control of a form that is not active would make that form active again,
  // taking the activation back from whatever window now holds it.
  if (hwnd_ && GetActiveWindow() == GetAncestor(hwnd_, GA_ROOT)) ::SetFocus(hwnd_);
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(Form& form, Container& container, std::string name)
    : Control(form, container, std::move(name)) {}

PictureBox::~PictureBox() {
  if (bitmap_) DeleteObject(bitmap_);
}

void PictureBox::Create(HWND parent) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible_ ? WS_VISIBLE : 0) | (border ? WS_BORDER : 0);
  hwnd_ = CreateWindowExW(0, kPictureClass, L"", style, ToPixelsX(left_), ToPixelsY(top_),
                          std::max(0, ToPixelsX(width_)), std::max(0, ToPixelsY(height_)), parent, nullptr,
                          Instance(), this);
  if (!hwnd_) throw Failure("Cannot create picture box " + name_);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HDC PictureBox::hDC() {
  // Fetched once and then kept, never released here: the window class gives each box its own
  // device context, and an OpenGL context may be bound to it. Before Create the result is null.
  if (!dc_ && hwnd_) dc_ = GetDC(hwnd_);
  return dc_;
}

double PictureBox::ScaleWidth() const {
  // Zeroed so that a box without a window measures 0. A client rectangle starts at 0,0, so its
  // right edge is its width.
  RECT rc{};
  if (hwnd_) GetClientRect(hwnd_, &rc);
  return scaleMode == ScaleMode::Pixel ? rc.right : rc.right * Screen::TwipsPerPixelX();
}

double PictureBox::ScaleHeight() const {
  RECT rc{};
  if (hwnd_) GetClientRect(hwnd_, &rc);
  return scaleMode == ScaleMode::Pixel ? rc.bottom : rc.bottom * Screen::TwipsPerPixelY();
}

PictureSize PictureBox::SavePicture(HeldFile& file) const {
  if (!pictureResource) throw Failure("Picture box " + name_ + " holds no picture");
  return SavePictureResource(pictureResource, file);
}

BitmapRows PictureBox::PictureAsBitmapRows() const {
  if (!pictureResource) throw Failure("Picture box " + name_ + " holds no picture");
  return LoadPictureResourceAsBitmapRows(pictureResource);
}

void PictureBox::EnsureBitmap() {
  // The picture is decoded at the first paint that needs it and kept; later paints return here.
  if (bitmap_ || !pictureResource) return;
  Pixels pixels = LoadPictureResource(pictureResource);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = pixels.width;
  bi.bmiHeader.biHeight = -pixels.height;  // top row first, as decoded
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) throw Failure("Cannot create picture bitmap");
  size_t row = static_cast<size_t>(pixels.width) * 3;
  // Rows of the bitmap section start on multiples of 4 bytes while the decoded rows are packed,
  // hence the copy row by row. A width of 5 gives row = 15 and stride = (15 + 3) with the low two
  // bits cleared = 16.
  size_t stride = (row + 3) & ~size_t{3};
  for (int y = 0; y < pixels.height; ++y)
    std::memcpy(static_cast<uint8_t*>(bits) + y * stride, pixels.bgr.data() + y * row, row);
  // Set only after the pixels are copied, so a non-null bitmap_ is a complete picture, and a
  // failure above leaves it null for the next paint to try again.
  bitmap_ = bmp;
  bitmapWidth_ = pixels.width;
  bitmapHeight_ = pixels.height;
}

void PictureBox::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  // A picture that cannot be decoded must not stop the paint: the labels, the Paint handler and
  // EndPaint still have their turn.
  IgnoreFailure([&] { EnsureBitmap(); });
  if (bitmap_) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap_);
    BitBlt(dc, 0, 0, bitmapWidth_, bitmapHeight_, mem, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory context before that is deleted; GDI does not delete a
    // bitmap that is still selected, which the destructor relies on.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  // Drawing order is stacking order: labels lie over the picture, and whatever the Paint handler
  // draws lies over both.
  for (const Label* label : labels) label->Draw(dc, scaleMode);
  if (Paint) Paint();
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK PictureBox::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Dispatch<PictureBox>(hwnd, msg, wp, lp);
}

LRESULT PictureBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      if (hasBackColor) FillBackground(hwnd_, reinterpret_cast<HDC>(wp), backColor);
      // Reports the background as erased even when no colour was set, so the old pixels stay until
      // the paint covers them instead of flashing in between.
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      int16_t key = static_cast<int16_t>(wp);
      int16_t shift = ShiftState();
      if (KeyDown) KeyDown(key, shift);
      // System keys go on to the default procedure after the handler has seen them, so
      // combinations such as Alt+F4 keep working.
      if (msg == WM_SYSKEYDOWN) return DefWindowProcW(hwnd_, msg, wp, lp);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (MouseMove) {
        // The cast to short keeps the sign: a position just left of the box arrives as 0xFFFF and
        // must read as -1, not 65535.
        float x = static_cast<float>(static_cast<short>(LOWORD(lp)));
        float y = static_cast<float>(static_cast<short>(HIWORD(lp)));
        if (scaleMode == ScaleMode::Twip) {
          x = static_cast<float>(x * Screen::TwipsPerPixelX());
          y = static_cast<float>(y * Screen::TwipsPerPixelY());
        }
        MouseMove(MouseButtons(wp), ShiftState(), x, y);
      }
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    default:
      return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

// ---------------------------------------------------------------- Label

Label::Label(Container& container, std::string text) : caption(std::move(text)) {
  // The container keeps a bare pointer, so a label must stay at its address for as long as the
  // container can be painted.
  container.labels.push_back(this);
}

HFONT Label::NewFont(HDC dc) const {
  // Points to pixels, with two decimals of the size kept: 8.25 points at 96 dpi give 825 * 96 /
  // 7200 = 11. The minus sign asks CreateFontW for character height rather than cell height.
  int height = -MulDiv(Round(fontSize * 100), GetDeviceCaps(dc, LOGPIXELSY), 7200);
  return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, static_cast<DWORD>(charset),
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Wide(fontName).c_str());
}

void Label::Draw(HDC dc, ScaleMode scale) const {
  int x = scale == ScaleMode::Pixel ? Round(left) : TwipsToPixelsX(left);
  int y = scale == ScaleMode::Pixel ? Round(top) : TwipsToPixelsY(top);
  HFONT font = NewFont(dc);
  HGDIOBJ old = SelectObject(dc, font);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = SetTextColor(dc, ResolveColour(foreColor));
  std::wstring text = Wide(caption);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  // The old font goes back first, because a font still selected into a context must not be
  // deleted.
  SelectObject(dc, old);
  DeleteObject(font);
}

// ---------------------------------------------------------------- Timer

Timer::Timer(Form& form, unsigned interval, std::function<void()> tick)
    : form_(&form), interval_(interval), tick_(std::move(tick)) {
  form.timers_.push_back(this);
}

void Timer::SetEnabled(bool on) {
  // Switching a running timer on again would restart its countdown.
  if (on == enabled_) return;
  enabled_ = on;
  Apply();
}

void Timer::Apply() {
  HWND hwnd = form_->hwnd_;
  // With no window there is nothing to arm; the enabled flag is kept, and Load calls Apply once
  // the window stands.
  if (!hwnd) return;
  if (id_ == 0) {
    auto& timers = form_->timers_;
    // The id is the timer's place in the form's list plus 1, so the first timer gets 1 and 0 stays
    // free to mean that no id was given yet.
    id_ = static_cast<UINT_PTR>(std::find(timers.begin(), timers.end(), this) - timers.begin()) + 1;
  }
  if (enabled_ && interval_ > 0)
    SetTimer(hwnd, id_, interval_, nullptr);
  else
    KillTimer(hwnd, id_);
}

// ---------------------------------------------------------------- Form

Form::Form() = default;

Form::~Form() {
  auto& loaded = Loaded();
  // A form that Unload has already taken off the list is simply not found, and nothing is erased.
  loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
}

const std::vector<Form*>& Form::LoadedForms() { return Loaded(); }

HWND Form::hWnd() {
  // Asking for the handle is enough to load the form, Form_Load included. It does not show it.
  if (!hwnd_) Load();
  return hwnd_;
}

void Form::Load() {
  // The second test covers the time inside CreateWindowExW, when hwnd_ is still null but a load is
  // already under way.
  if (hwnd_ || loading_) return;
  RegisterClasses();

  DWORD style = WS_CLIPCHILDREN;
  if (borderStyle == BorderStyle::None) {
    style |= WS_POPUP;
    // NOTE: Wine's X11 driver takes a maximised window without a maximise
    // box back to its normal size at the next configure event; on a window
    // with no caption the box is never seen.
    if (windowState == WindowState::Maximized) style |= WS_MAXIMIZEBOX;
  } else {
    style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (minButton) style |= WS_MINIMIZEBOX;
    if (maxButton) style |= WS_MAXIMIZEBOX;
  }
  DWORD ex = showInTaskbar && App::TaskVisible() ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;

  RECT rc{0, 0, TwipsToPixelsX(designWidth), TwipsToPixelsY(designHeight)};
  // The design size is that of the client area; this widens it by the frame and caption of the
  // chosen style, so the style must be settled before.
  AdjustWindowRectEx(&rc, style, FALSE, ex);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int x = TwipsToPixelsX(designLeft), y = TwipsToPixelsY(designTop);
  if (startUpPosition == StartUpPosition::CenterScreen) {
    // Centring uses the full window size, frame included: a window 1024 wide on a screen of 1920
    // starts at 448.
    x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  }

  // Until this is cleared, WM_SIZE raises no Form_Resize, so the form's code sees no resize
  // message before its load is done.
  loading_ = true;
  hwnd_ = CreateWindowExW(ex, kFormClass, Wide(caption).c_str(), style, x, y, w, h, nullptr, nullptr, Instance(),
                          this);
  if (!hwnd_) {
    loading_ = false;
    throw Failure("Cannot create form " + caption);
  }
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (iconResource) {
    HANDLE big = LoadImageW(Instance(), MAKEINTRESOURCEW(iconResource), IMAGE_ICON, 48, 48, 0);
    HANDLE small = LoadImageW(Instance(), MAKEINTRESOURCEW(iconResource), IMAGE_ICON, 16, 16, 0);
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }

  // Controls are created in the order they were constructed, and each needs its container's window
  // as parent, so a container must be constructed before what it holds.
  for (Control* c : controls_) c->Create(c->Parent().ContainerWindow());
  // Controls are listed front first within their container.
  for (Control* c : controls_) SetWindowPos(c->hWnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // Listed before Form_Load runs, so code called from there, such as SetTaskVisible or
  // IsProgramForm, already finds this form.
  Loaded().push_back(this);
  try {
    Form_Load();
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
  // Timers run from the end of the load, so no tick can come between the
  // load's steps (a message box shown inside the load runs a message loop).
  for (Timer* t : timers_) t->Apply();
}

void Form::Show() {
  Load();
  // Form_Load may itself have unloaded the form, in which case there is nothing left to show.
  if (!hwnd_) return;
  // While this is set, the size and activation messages sent by ShowWindow raise no events; Show
  // raises them itself afterwards.
  showing_ = true;
  if (windowState == WindowState::Maximized && !IsWindowVisible(hwnd_)) {
    // NOTE: under Wine the first window a process maps can be taken back
    // to the size it was mapped with by a late configure event; mapping it
    // at the maximised size already makes that harmless.
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi);
    // A form without a border covers the whole monitor, taskbar included; a framed one keeps to
    // the work area.
    const RECT& r = borderStyle == BorderStyle::None ? mi.rcMonitor : mi.rcWork;
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  int cmd = windowState == WindowState::Maximized   ? SW_SHOWMAXIMIZED
            : windowState == WindowState::Minimized ? SW_SHOWMINIMIZED
                                                    : SW_SHOWNORMAL;
  ShowWindow(hwnd_, cmd);
  showing_ = false;
  // The show reports its size once (size changes inside the Load event are
  // not reported on their own), then the activation, then the paint.
  Form_Resize();
  if (GetActiveWindow() == hwnd_) Form_Activate();
  // Paints the form and its controls now, before Show returns, instead of waiting for the message
  // loop to become idle.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Form::Unload() {
  if (!hwnd_) return;
  int16_t cancel = 0;
  Form_Unload(cancel);
  // A non-zero cancel keeps the form as it is. The handle is tested again because the handler may
  // have unloaded the form itself, and the steps below must not run twice.
  if (cancel || !hwnd_) return;
  for (Timer* t : timers_)
    if (t->id_) KillTimer(hwnd_, t->id_);
  auto& loaded = Loaded();
  loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
  // The immediate exit applies only once Run has started the program; otherwise the windows are
  // destroyed and the caller goes on.
  if (loaded.empty() && ProgramRunning()) {
    // The last form: the program ends with it, and the system takes the
    // windows down faster than destroying them one by one.
    Form_Terminate();
    ExitProcess(0);
  }
  DestroyWindows();
  Form_Terminate();
}

void Form::DestroyWindows() {
  HWND hwnd = hwnd_;
  // Windows destroys child windows together with their parent, so only the handles need clearing
  // here. This is done before DestroyWindow, which sends messages while it works, so that the form
  // already counts as having no window.
  for (Control* c : controls_) c->hwnd_ = nullptr;
  hwnd_ = nullptr;
  DestroyWindow(hwnd);
}

double Form::Left() const {
  // Reading a position does not load the form, unlike the setters below: without a window the
  // rectangle stays zero and the result is 0.
  RECT rc{};
  GetWindowRect(hwnd_, &rc);
  return rc.left * Screen::TwipsPerPixelX();
}
double Form::Top() const {
  RECT rc{};
  GetWindowRect(hwnd_, &rc);
  return rc.top * Screen::TwipsPerPixelY();
}
double Form::Width() const {
  RECT rc{};
  GetWindowRect(hwnd_, &rc);
  return (rc.right - rc.left) * Screen::TwipsPerPixelX();
}
double Form::Height() const {
  RECT rc{};
  GetWindowRect(hwnd_, &rc);
  return (rc.bottom - rc.top) * Screen::TwipsPerPixelY();
}

void Form::SetWidth(double twips) {
  RECT rc{};
  // hWnd() loads the form if needed. The rectangle then supplies the current height, which is
  // passed back unchanged because SetWindowPos takes both sizes together.
  GetWindowRect(hWnd(), &rc);
  SetWindowPos(hwnd_, nullptr, 0, 0, std::max(0, TwipsToPixelsX(twips)), rc.bottom - rc.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetHeight(double twips) {
  RECT rc{};
  GetWindowRect(hWnd(), &rc);
  SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, std::max(0, TwipsToPixelsY(twips)),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Move(double left, double top, double width, double height) {
  SetWindowPos(hWnd(), nullptr, TwipsToPixelsX(left), TwipsToPixelsY(top), std::max(0, TwipsToPixelsX(width)),
               std::max(0, TwipsToPixelsY(height)), SWP_NOZORDER | SWP_NOACTIVATE);
}

double Form::ScaleWidth() const {
  // Measures the client area, without frame and caption, whereas Width gives the whole window.
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  return scaleMode == ScaleMode::Pixel ? rc.right : rc.right * Screen::TwipsPerPixelX();
}

double Form::ScaleHeight() const {
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  return scaleMode == ScaleMode::Pixel ? rc.bottom : rc.bottom * Screen::TwipsPerPixelY();
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Dispatch<Form>(hwnd, msg, wp, lp);
}

void Form::OnActivate(WPARAM wp, LPARAM lp) {
  HWND other = reinterpret_cast<HWND>(lp);
  // Activation events are the program's own: another program's window
  // coming or going raises neither of them.
  if (LOWORD(wp) == WA_INACTIVE) {
    // The other window is null when it belongs to another thread or program, and IsProgramForm
    // answers false to that. Moving between two of the program's forms raises Form_Deactivate on
    // one and Form_Activate on the other.
    if (other != hwnd_ && IsProgramForm(other)) Form_Deactivate();
  } else if (!showing_ && other != hwnd_ && IsProgramForm(other)) {
    Form_Activate();
  }
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      FillBackground(hwnd_, reinterpret_cast<HDC>(wp), backColor);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      for (const Label* label : labels) label->Draw(dc, scaleMode);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_SIZE:
      if (!loading_ && !showing_) Form_Resize();
      return 0;
    case WM_ACTIVATE:
      OnActivate(wp, lp);
      // The default procedure still runs, since it gives the activated window the keyboard focus.
      return DefWindowProcW(hwnd_, msg, wp, lp);
    case WM_CLOSE:
      // The default handling would destroy the window outright; going through Unload gives
      // Form_Unload its chance to cancel.
      Unload();
      return 0;
    case WM_TIMER:
      // KillTimer does not remove a WM_TIMER that is already queued, so the enabled flag is tested
      // again to drop a tick that arrives after its timer was switched off.
      for (Timer* t : timers_)
        if (t->id_ == wp && t->enabled_ && t->tick_) t->tick_();
      return 0;
    default:
      return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

}  // namespace forms
