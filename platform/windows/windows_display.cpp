// The Win32 window: its class and life, the message loop on the shared frame pacing, keys, the
// mouse and the gamepads turned into the window's messages, and frames presented by their
// damage (windows_presenter.h).
#include "platform/windows/windows_display.h"

#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include "platform/close_signals.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_close_signal_wake.h"
#include "platform/windows/windows_keys.h"
#include "platform/windows/windows_presenter.h"
#include "platform/windows/windows_xinput.h"

namespace platform {

namespace {

// A fixed-size window: a caption, the system menu and minimising, but no resizing or maximising.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD fullScreenStyle = WS_POPUP;

// Bit 30 of a key message's lParam: the key was down before this message.
constexpr LPARAM previousStateBit = LPARAM(1) << 30;
constexpr LPARAM extendedKeyBit = LPARAM(1) << 24;

// The scale a window opens at: QUORBEL_SCALE (1 to 4) where set, else the desktop's DPI in
// whole multiples of the standard 96, to the nearest.
constexpr int standardDpi = 96;
constexpr int largestScale = 4;

int openingScale()
{
    if (const char* asked = std::getenv("QUORBEL_SCALE")) {
        const int scale = std::atoi(asked);
        if (scale >= 1 && scale <= largestScale) return scale;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : standardDpi;
    if (screen) ReleaseDC(nullptr, screen);
    // 144 dpi (150 %) and more open at twice the size, as on the Linux desktop.
    return std::clamp((dpi + standardDpi / 2) / standardDpi, 1, largestScale);
}

// The refresh interval of the monitor the window is on, where the system knows it.
Duration monitorRefreshInterval(HWND hwnd)
{
    MONITORINFOEXW monitor{};
    monitor.cbSize = sizeof monitor;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    int rate = 0;
    if (GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor) &&
        EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode))
        rate = static_cast<int>(mode.dmDisplayFrequency);
    // 0 and 1 stand for the hardware's default rate.
    return refreshInterval(rate > 1 ? rate : 0);
}

// An icon of the given size from the nearest of the images (the next larger, else the largest).
HICON makeIcon(std::span<const IconImage> images, int size)
{
    if (images.empty()) return nullptr;
    const IconImage* chosen = &images.back();
    for (const IconImage& image : images)
        if (image.size() >= size) {
            chosen = &image;
            break;
        }
    const int side = chosen->size();
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = side;
    header.bV5Height = -side;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00ff0000;
    header.bV5GreenMask = 0x0000ff00;
    header.bV5BlueMask = 0x000000ff;
    header.bV5AlphaMask = 0xff000000;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                     nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color) return nullptr;
    // Icons take straight alpha in the 0xAARRGGBB layout the images have.
    std::copy(chosen->pixels().begin(), chosen->pixels().end(), static_cast<std::uint32_t*>(bits));
    HBITMAP mask = CreateBitmap(side, side, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* display = reinterpret_cast<WindowsDisplay*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!display) return DefWindowProcW(hwnd, message, wParam, lParam);
    return display->handle(hwnd, message, wParam, lParam);
}

}  // namespace

// The window: its timers and paints on the shared pacing, the frame on screen, full screen.
class WindowsWindow final : public Window {
public:
    WindowsWindow(HWND hwnd, int width, int height, int scale, WindowProcedure procedure,
                  std::function<bool()> stopping)
        : hwnd_(hwnd),
          procedure_(std::move(procedure)),
          stopping_(std::move(stopping)),
          presenter_(width, height),
          pacing_(monitorRefreshInterval(hwnd))
    {
        presenter_.place(Placement{scale, 0, 0});
    }
    ~WindowsWindow() override
    {
        DestroyWindow(hwnd_);
        for (HICON icon : icons_)
            if (icon) DestroyIcon(icon);
    }

    void setTimer(int id, int periodMs) override { pacing_.startTimer(id, periodMs, std::chrono::steady_clock::now()); }
    void setFrameTimer(int id) override { pacing_.startFrameTimer(id); }
    void killTimer(int id) override { pacing_.killTimer(id); }
    void invalidate() override { paintRequested_ = true; }

    HWND hwnd() const { return hwnd_; }
    void setIcons(HICON big, HICON small)
    {
        icons_ = {big, small};
        if (big) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        if (small) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }

    void send(const Message& message) { procedure_(*this, message); }

    // Input from the player (keys, the mouse, the pads, activation): a resting screen wakes up
    // for it, since what it makes the program draw should show at the next refresh.
    void deliver(const Message& message)
    {
        pacing_.stir(std::chrono::steady_clock::now());
        send(message);
    }

    void sendActivation(bool inactive)
    {
        if (active_ == !inactive) return;
        active_ = !inactive;
        Message message;
        message.kind = MessageKind::activate;
        message.inactive = inactive;
        deliver(message);
    }

    // The client area's new size: full screen, the canvas goes at the largest whole scale that
    // fits it, centred. Taken from the window as it came out, since a window manager may give a
    // full-screen window another size than the monitor's the system reports.
    void resized()
    {
        if (!fullScreen_) return;
        RECT client{};
        GetClientRect(hwnd_, &client);
        const int width = client.right - client.left;
        const int height = client.bottom - client.top;
        const int scale = std::max(1, std::min(width / presenter_.width(), height / presenter_.height()));
        presenter_.place(Placement{scale, (width - presenter_.width() * scale) / 2,
                                   (height - presenter_.height() * scale) / 2});
        InvalidateRect(hwnd_, nullptr, FALSE);
    }

    void setMinimized(bool minimized)
    {
        minimized_ = minimized;
        if (minimized) sendActivation(true);
        else InvalidateRect(hwnd_, nullptr, FALSE);
    }

    void displayChanged() { pacing_.setFrameInterval(monitorRefreshInterval(hwnd_)); }

    // WM_PAINT: the system lost part of the window's pixels; they come back from the frame on
    // screen, or from the next paint when none was shown yet.
    void repaint()
    {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(hwnd_, &paint);
        RECT client{};
        GetClientRect(hwnd_, &client);
        if (!presenter_.repaint(dc, client)) invalidate();
        EndPaint(hwnd_, &paint);
    }

    // The canvas position under a client position, which may lie off the canvas.
    Point canvasPoint(int x, int y) const
    {
        const auto floorDivide = [](int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); };
        const Placement& p = presenter_.placement();
        return {floorDivide(x - p.left, p.scale), floorDivide(y - p.top, p.scale)};
    }
    bool onCanvas(Point p) const
    {
        return p.x >= 0 && p.y >= 0 && p.x < presenter_.width() && p.y < presenter_.height();
    }

    // F11: the whole monitor without a frame, the canvas at the largest whole scale centred on
    // black; and back to the window as it was.
    void toggleFullScreen()
    {
        if (!fullScreen_) {
            windowed_.length = sizeof windowed_;
            GetWindowPlacement(hwnd_, &windowed_);
            windowedScale_ = presenter_.placement().scale;
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
            const RECT& area = monitor.rcMonitor;
            const int width = area.right - area.left;
            const int height = area.bottom - area.top;
            fullScreen_ = true;
            SetWindowLongPtrW(hwnd_, GWL_STYLE, fullScreenStyle | WS_VISIBLE);
            SetWindowPos(hwnd_, HWND_TOP, area.left, area.top, width, height, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        } else {
            fullScreen_ = false;
            presenter_.place(Placement{windowedScale_, 0, 0});
            SetWindowLongPtrW(hwnd_, GWL_STYLE, windowStyle | WS_VISIBLE);
            SetWindowPlacement(hwnd_, &windowed_);
            SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        }
        InvalidateRect(hwnd_, nullptr, FALSE);
    }

    void runDue(TimePoint now)
    {
        FramePacing::Turn turn;
        turn.tick = [this](int id) {
            Message message;
            message.kind = MessageKind::timer;
            message.timerId = id;
            send(message);
        };
        turn.paintPending = [this] { return paintPending(); };
        turn.paint = [this] { paint(); };
        turn.stopping = stopping_;
        pacing_.run(now, turn);
    }

    std::optional<TimePoint> nextWake() const { return pacing_.nextWake(paintPending()); }
    bool resting() const { return pacing_.resting(); }

private:
    using Placement = WindowsPresenter::Placement;

    bool paintPending() const { return paintRequested_ && !minimized_; }

    void paint()
    {
        paintRequested_ = false;
        Message message;
        message.kind = MessageKind::paint;
        message.canvas = &presenter_.beginFrame();
        send(message);
        if (stopping_()) return;
        const HDC dc = GetDC(hwnd_);
        RECT client{};
        GetClientRect(hwnd_, &client);
        // A frame that sent nothing changed nothing on screen: enough of those in a row, and the
        // window rests.
        pacing_.painted(presenter_.present(dc, client) > 0);
        if (dc) ReleaseDC(hwnd_, dc);
    }

    HWND hwnd_;
    WindowProcedure procedure_;
    std::function<bool()> stopping_;
    WindowsPresenter presenter_;
    FramePacing pacing_;
    bool paintRequested_ = false;
    bool minimized_ = false;
    bool active_ = false;  // becomes true when the window first gets the focus
    bool fullScreen_ = false;
    int windowedScale_ = 1;
    WINDOWPLACEMENT windowed_{};
    std::vector<HICON> icons_;
};

WindowsDisplay::WindowsDisplay(std::wstring windowClass, std::unique_ptr<XInputSource> xinput)
    : windowClass_(std::move(windowClass)), gamepads_(std::move(xinput))
{
}

WindowsDisplay::~WindowsDisplay()
{
    window_.reset();
    UnregisterClassW(windowClass_.c_str(), GetModuleHandleW(nullptr));
}

bool WindowsDisplay::resting() const { return window_ && window_->resting(); }

void WindowsDisplay::postQuit(int exitCode)
{
    if (!quitCode_) quitCode_ = exitCode;
}

Window* WindowsDisplay::createWindow(const WindowDescription& description, WindowProcedure procedure)
{
    if (window_) return nullptr;
    const int scale = openingScale();
    RECT frame{0, 0, description.clientWidth * scale, description.clientHeight * scale};
    AdjustWindowRectEx(&frame, windowStyle, FALSE, 0);
    const std::wstring title = wideFromUtf8(description.title);
    // The display is the window's until the window exists; messages before then (WM_NCCREATE,
    // WM_CREATE) find no window and take the default.
    HWND hwnd = CreateWindowExW(0, windowClass_.c_str(), title.c_str(), windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
    if (!hwnd) return nullptr;
    window_ = std::make_unique<WindowsWindow>(hwnd, description.clientWidth, description.clientHeight, scale,
                                              std::move(procedure), [this] { return stopping(); });
    WindowsWindow* created = window_.get();
    created->setIcons(makeIcon(description.icons, GetSystemMetrics(SM_CXICON)),
                      makeIcon(description.icons, GetSystemMetrics(SM_CXSMICON)));
    created->send(Message{});
    if (stopping()) return created;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // The first frame is painted by the loop's first turn.
    created->invalidate();
    return created;
}

void WindowsDisplay::closeWindow()
{
    if (!window_) return;
    Message message;
    message.kind = MessageKind::destroy;
    window_->send(message);
    // Messages the destruction sends find no window any more.
    std::unique_ptr<WindowsWindow> closing = std::move(window_);
    closing.reset();
}

// Losing activation is the release of every key the window saw go down, so that none stays
// down for a game whose release happens in another window.
void WindowsDisplay::releaseHeldKeys()
{
    std::vector<Message> messages;
    for (const HeldKey& key : heldKeys_.releaseAll()) messages.push_back(keyUpMessage(key));
    for (const HeldKey& key : gamepads_.focusLost()) messages.push_back(keyUpMessage(key));
    sendKeys(messages);
}

void WindowsDisplay::sendKeys(const std::vector<Message>& messages)
{
    for (const Message& message : messages) {
        if (stopping()) return;
        window_->deliver(message);
    }
}

void WindowsDisplay::keyDown(WPARAM wParam, LPARAM lParam)
{
    const unsigned scanCode = (static_cast<unsigned>(lParam) >> 16) & 0xff;
    const bool extended = (lParam & extendedKeyBit) != 0;
    const bool alreadyDown = (lParam & previousStateBit) != 0;
    // F11 belongs to the window, like the desktop's own keys: it never reaches a game.
    if (wParam == VK_F11) {
        if (!alreadyDown) window_->toggleFullScreen();
        return;
    }
    WindowsKeyPress press;
    press.virtualKey = static_cast<unsigned>(wParam);
    press.scanCode = scanCode;
    press.extended = extended;
    const HKL layout = GetKeyboardLayout(0);
    const wchar_t character = static_cast<wchar_t>(MapVirtualKeyExW(press.virtualKey, MAPVK_VK_TO_CHAR, layout) & 0xffff);
    press.nonLatinLetter = character > 0x24f && IsCharAlphaW(character);
    const int key = gameKeyCode(press);
    if (key == 0) return;
    heldKeys_.press(physicalKey(scanCode, extended), HeldKey{key, KeySource::keyboard()});
    Message message;
    message.kind = MessageKind::keyDown;
    message.key = key;
    message.alreadyDown = alreadyDown;
    window_->deliver(message);
}

void WindowsDisplay::keyUp(LPARAM lParam)
{
    const unsigned scanCode = (static_cast<unsigned>(lParam) >> 16) & 0xff;
    if (std::optional<HeldKey> key = heldKeys_.release(physicalKey(scanCode, (lParam & extendedKeyBit) != 0)))
        window_->deliver(keyUpMessage(*key));
}

LRESULT WindowsDisplay::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!window_ || window_->hwnd() != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    Message sent;
    switch (message) {
    case WM_CLOSE: closeWindow(); return 0;
    case WM_ACTIVATE: {
        const bool inactive = LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam) != 0;
        if (inactive) releaseHeldKeys();
        else gamepads_.focusGained();
        if (!stopping()) window_->sendActivation(inactive);
        return 0;
    }
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            releaseHeldKeys();
            if (!stopping()) window_->setMinimized(true);
        } else {
            window_->setMinimized(false);
            window_->resized();
        }
        return 0;
    case WM_DISPLAYCHANGE:
    case WM_MOVE: window_->displayChanged(); return 0;
    case WM_DEVICECHANGE:
        // A pad may have come: the empty slots are read again now rather than in a second.
        gamepads_.devicesChanged();
        return TRUE;
    case WM_ERASEBKGND: return 1;  // every pixel is painted from the frame
    case WM_PAINT: window_->repaint(); return 0;
    case WM_KEYDOWN: keyDown(wParam, lParam); return 0;
    case WM_KEYUP:
        keyUp(lParam);
        return 0;
    case WM_SYSKEYUP:
        // A key that went down before Alt did comes up as a system key.
        keyUp(lParam);
        break;
    case WM_SYSKEYDOWN:
        // Keys with Alt held and F10 never reach a game; F10 would also open the window's menu.
        if (wParam == VK_F10) return 0;
        break;
    case WM_SYSCOMMAND:
        // Alt or F10 alone would put the window into menu mode, which swallows the next key.
        if ((wParam & 0xfff0) == SC_KEYMENU && lParam == 0) return 0;
        break;
    case WM_MOUSEMOVE: {
        const Point at = window_->canvasPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        sent.kind = MessageKind::mouseMove;
        sent.x = at.x;
        sent.y = at.y;
        window_->deliver(sent);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // A click beside the canvas, in the black of a full screen, is a click on nothing.
        const Point at = window_->canvasPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!window_->onCanvas(at)) return 0;
        sent.kind = MessageKind::leftButtonDown;
        sent.x = at.x;
        sent.y = at.y;
        window_->deliver(sent);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int WindowsDisplay::runMessageLoop()
{
    // Waits end on time to the millisecond, not on the system's default 15.6 ms tick, while the
    // loop runs and no longer.
    timeBeginPeriod(1);
    MSG message;
    while (!stopping()) {
        if (closeSignalArrived()) {
            closeWindow();
            break;
        }
        while (!stopping() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (stopping()) break;
        sendKeys(gamepads_.poll(std::chrono::steady_clock::now()));
        if (stopping()) break;
        if (std::optional<KeyDown> repeat = gamepads_.dueRepeat(std::chrono::steady_clock::now()))
            window_->deliver(keyDownMessage(*repeat));
        if (stopping()) break;
        window_->runDue(std::chrono::steady_clock::now());
        if (stopping()) break;
        sound_.closeWhenIdle(std::chrono::steady_clock::now());
        // Asleep until the next timer or paint slot, the pads' next read or repeat, or the sound's
        // close, whichever comes first, or until a message or a close signal wakes the wait.
        std::optional<TimePoint> wake;
        for (const std::optional<TimePoint>& due : {window_->nextWake(), gamepads_.nextWake(), sound_.nextClose()})
            if (due && (!wake || *due < *wake)) wake = due;
        waitForMessages(wake);
    }
    timeEndPeriod(1);
    // A closed window whose procedure posted no quit ends the program the way closing does.
    return quitCode_.value_or(0);
}

void WindowsDisplay::waitForMessages(std::optional<TimePoint> until) const
{
    DWORD milliseconds = INFINITE;
    if (until) {
        // Compared before subtracting: an "at once" may be the clock's earliest time.
        const TimePoint now = std::chrono::steady_clock::now();
        if (*until <= now) return;
        // INFINITE would mean for ever: a wait of 49 days or more stops just short of it.
        milliseconds = static_cast<DWORD>(std::min<std::chrono::milliseconds::rep>(
            std::chrono::ceil<std::chrono::milliseconds>(*until - now).count(), INFINITE - 1));
    }
    // The close signals' event stays set once one came, so a signal just before the wait ends it
    // at once too; before catchCloseSignals there is none to wait on.
    HANDLE closeSignal = closeSignalWakeEvent();
    MsgWaitForMultipleObjectsEx(closeSignal ? 1 : 0, closeSignal ? &closeSignal : nullptr, milliseconds, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}

std::unique_ptr<Display> openDesktopDisplay(const std::string& appId, std::string& reason,
                                            const std::function<void()>& meanwhile)
{
    std::future<void> beside;
    if (meanwhile) beside = std::async(std::launch::async, meanwhile);
    std::unique_ptr<Display> display = openWindowsDisplay(appId, loadSystemXInput(), reason);
    if (beside.valid()) beside.get();
    return display;
}

std::unique_ptr<WindowsDisplay> openWindowsDisplay(const std::string& appId, std::unique_ptr<XInputSource> xinput,
                                                   std::string& reason)
{
    catchCloseSignals();
    const std::wstring windowClass = L"Quorbel." + wideFromUtf8(appId);
    WNDCLASSEXW windowClassDescription{};
    windowClassDescription.cbSize = sizeof windowClassDescription;
    windowClassDescription.style = CS_OWNDC;
    windowClassDescription.lpfnWndProc = windowProcedure;
    windowClassDescription.hInstance = GetModuleHandleW(nullptr);
    windowClassDescription.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClassDescription.lpszClassName = windowClass.c_str();
    if (!RegisterClassExW(&windowClassDescription)) {
        reason = "the window class could not be registered (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    return std::make_unique<WindowsDisplay>(windowClass, std::move(xinput));
}

}  // namespace platform
