#pragma once

#include <QRect>
#include <QString>
#include <memory>

class NSImageMBS;
class NSMenuMBS;
class StatusItemBackend;

// The program's status item in the top bar. It remembers what it was given, so tests read what it
// shows, and hands everything to its backend.
class NSStatusItemMBS
{
public:
    explicit NSStatusItemMBS(std::unique_ptr<StatusItemBackend> backend);
    ~NSStatusItemMBS();

    // Puts the item on screen; false when none can be made.
    bool CreateMenu();

    void HighlightMode(bool on);
    bool HighlightMode() const { return mHighlightMode; }
    void Title(const QString &title);
    QString Title() const { return mTitle; }
    void image(const std::shared_ptr<NSImageMBS> &image);
    std::shared_ptr<NSImageMBS> image() const { return mImage; }
    void DrawStatusBarBackground(double x, double y, double width, double height, bool highlight);
    void Menu(const std::shared_ptr<NSMenuMBS> &menu);
    std::shared_ptr<NSMenuMBS> Menu() const { return mMenu; }
    double Left() const;
    double Width() const;
    // The item's bottom edge and the usable area of its screen, in screen coordinates (see
    // StatusItemBackend).
    double Bottom() const;
    QRect ScreenArea() const;

    StatusItemBackend &backend() const { return *mBackend; }

private:
    std::unique_ptr<StatusItemBackend> mBackend;
    bool mHighlightMode = false;
    QString mTitle;
    std::shared_ptr<NSImageMBS> mImage;
    std::shared_ptr<NSMenuMBS> mMenu;
};
