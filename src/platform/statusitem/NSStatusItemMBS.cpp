/*
 * Stores the highlight mode, title, image and menu for the getters and passes each on to the one
 * backend it owns. Position, width and screen area are not stored but asked of the backend at
 * every call.
 */
#include "platform/statusitem/NSStatusItemMBS.h"

#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/StatusItemBackend.h"

// The backend must not be null: the calls below use it unchecked.
NSStatusItemMBS::NSStatusItemMBS(std::unique_ptr<StatusItemBackend> backend) : mBackend(std::move(backend)) {}

// Defined here because deleting the backend needs its complete type.
NSStatusItemMBS::~NSStatusItemMBS() = default;

bool NSStatusItemMBS::CreateMenu()
{
    return mBackend->Create();
}

void NSStatusItemMBS::HighlightMode(bool on)
{
    mHighlightMode = on;
    mBackend->SetHighlightMode(on);
}

void NSStatusItemMBS::Title(const QString &title)
{
    mTitle = title;
    mBackend->SetTitle(title);
}

void NSStatusItemMBS::image(const std::shared_ptr<NSImageMBS> &image)
{
    mImage = image;
    // No image becomes a null QImage, which makes the backend show the title text.
    mBackend->SetImage(image ? image->image() : QImage());
}

void NSStatusItemMBS::DrawStatusBarBackground(double x, double y, double width, double height, bool highlight)
{
    mBackend->DrawBackground(QRectF(x, y, width, height), highlight);
}

void NSStatusItemMBS::Menu(const std::shared_ptr<NSMenuMBS> &menu)
{
    mMenu = menu;
    mBackend->SetMenu(menu);
}

double NSStatusItemMBS::Left() const
{
    return mBackend->Left();
}

double NSStatusItemMBS::Width() const
{
    return mBackend->Width();
}

double NSStatusItemMBS::Bottom() const
{
    return mBackend->Bottom();
}

QRect NSStatusItemMBS::ScreenArea() const
{
    return mBackend->ScreenArea();
}
