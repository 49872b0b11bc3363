// Presenting through GDI: the damage of each frame, scaled where the window is.
#include "platform/windows/windows_presenter.h"

#include <cstdint>

namespace platform {

WindowsPresenter::WindowsPresenter(int width, int height) : frames_(width, height, rgb(0, 0, 0)) {}

std::size_t WindowsPresenter::present(HDC dc, const RECT& client)
{
    const std::vector<Rect>& damage = frames_.endFrame();
    if (!dc) {
        wholeFrame_ = true;
        return 0;
    }
    if (wholeFrame_) {
        sendWhole(dc, client);
        wholeFrame_ = false;
        shownOnce_ = true;
        return 1;
    }
    for (const Rect& area : damage) send(dc, area);
    return damage.size();
}

bool WindowsPresenter::repaint(HDC dc, const RECT& client) const
{
    if (!shownOnce_) return false;
    sendWhole(dc, client);
    return true;
}

void WindowsPresenter::place(const Placement& placement)
{
    placement_ = placement;
    wholeFrame_ = true;
}

// The frame and the black bands around it, where the client area is larger than the scaled
// canvas.
void WindowsPresenter::sendWhole(HDC dc, const RECT& client) const
{
    const Placement& p = placement_;
    const int right = p.left + width() * p.scale;
    const int bottom = p.top + height() * p.scale;
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bands[] = {{client.left, client.top, client.right, p.top},
                          {client.left, bottom, client.right, client.bottom},
                          {client.left, p.top, p.left, bottom},
                          {right, p.top, client.right, bottom}};
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, black);
    send(dc, Rect{0, 0, width(), height()});
}

// Copies area of the frame to the window: the rows of the area are handed over as a DIB of
// their own, so that the source's rows count from its top whichever way GDI reads them.
void WindowsPresenter::send(HDC dc, const Rect& area) const
{
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    if (areaWidth <= 0 || areaHeight <= 0) return;
    const Canvas& frame = frames_.frame();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame.width();
    info.bmiHeader.biHeight = -areaHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* rows = frame.storage() + static_cast<std::ptrdiff_t>(area.top) * frame.width();
    const int scale = placement_.scale;
    const int x = placement_.left + area.left * scale;
    const int y = placement_.top + area.top * scale;
    if (scale == 1) {
        SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(areaWidth), static_cast<DWORD>(areaHeight), area.left, 0, 0,
                          static_cast<UINT>(areaHeight), rows, &info, DIB_RGB_COLORS);
    } else {
        // Every canvas pixel a whole block of screen pixels, never smoothed.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, x, y, areaWidth * scale, areaHeight * scale, area.left, 0, areaWidth, areaHeight, rows,
                      &info, DIB_RGB_COLORS, SRCCOPY);
    }
}

}  // namespace platform
