// The status menu on screen: what BuildStatusMenu makes of a menu model, how its items are laid
// out and drawn, and what choosing one does.
#include "platform/statusitem/StatusMenu.h"
#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSMenuItemMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/StatusMenuStyle.h"

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QStyleOptionMenuItem>

#include <QScreen>

#include <gtest/gtest.h>

#include <optional>

namespace {

// An item that counts its Action events.
class CountingItem : public NSMenuItemMBS
{
public:
    // The counter is shared, because the item passes into the menu model while the test goes on
    // reading the count from outside.
    explicit CountingItem(std::shared_ptr<int> counter) : mCounter(std::move(counter)) {}

protected:
    void Event_Action() override { ++*mCounter; }

private:
    std::shared_ptr<int> mCounter;
};

// One menu item as a test wants it. The constructor takes defaults and is not explicit, so a
// braced list such as {line, false} is enough where AddItem expects a row.
struct ItemRow
{
    ItemRow(QString title, bool enabled = true, int state = 0, QString toolTip = QString(),
            QSize picture = QSize())
        : title(std::move(title)), enabled(enabled), state(state), toolTip(std::move(toolTip)),
          picture(picture)
    {}

    QString title;
    bool enabled;
    // 0 for an unchecked item, 1 for a checked one, which the built action then reports through
    // isChecked().
    int state;
    QString toolTip;
    QSize picture; // empty: none
};

// One flat colour over the whole picture lets BoxOf find it again in a screenshot by exact pixel
// colour. A new QImage holds undefined pixels, so the fill has to cover it before use.
std::shared_ptr<NSImageMBS> SolidPicture(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return std::make_shared<NSImageMBS>(image);
}

// Returns the item, which is already in the menu, so that the caller can still attach a submenu or
// another picture before the menu is built. The default argument is evaluated anew at every call,
// so items added without a counter do not share one.
std::shared_ptr<NSMenuItemMBS> AddItem(NSMenuMBS &menu, const ItemRow &row,
                                       const std::shared_ptr<int> &counter = std::make_shared<int>(0))
{
    auto item = std::make_shared<CountingItem>(counter);
    item->CreateMenuItem();
    item->Title(row.title);
    item->Enabled(row.enabled);
    // State 0 is not passed on, so rows with it also show that a new item starts unchecked.
    if (row.state != 0)
        item->state(row.state);
    item->toolTip(row.toolTip);
    // A default QSize is -1 by -1 and counts as empty, as does any size without width or height;
    // such items get no picture at all.
    if (!row.picture.isEmpty())
        item->image(SolidPicture(row.picture, Qt::red));
    menu.addItem(item);
    return item;
}

// A plain item is enough here, since no test counts the actions of a separator.
void AddSeparator(NSMenuMBS &menu)
{
    auto item = std::make_shared<NSMenuItemMBS>();
    item->CreateSeparator();
    menu.addItem(item);
}

const QChar kTab(9);

// The detail lines of the selected symbol, as the menu updater writes them.
const QStringList kDetailLines = {
    QStringLiteral("Name: \t\t\tApple"),
    QStringLiteral("Symbol: \t\tAAPL"),
    QStringLiteral("Stock Price: \t\t582.10"),
    QStringLiteral("Day's Change: \t-2.50 (-0.43%)"),
    QStringLiteral("Quote Time: \tToday - 4:00pm ET"),
    QStringLiteral("Opening Price: \t584.60"),
    QStringLiteral("Day's High: \t\t585.00"),
    QStringLiteral("Day's Low: \t\t579.20"),
    QStringLiteral("Volume: \t\t12,345,678"),
};

// Builds the menu of information lines: one disabled item for each line, in the given order. The
// model is local to this function, so after the return it lives only as long as the menu holds on
// to it.
std::unique_ptr<QMenu> DetailMenu(const QStringList &lines)
{
    auto model = std::make_shared<NSMenuMBS>();
    for (const QString &line : lines)
        AddItem(*model, {line, false});
    return BuildStatusMenu(model);
}

// BuildStatusMenu hands out a plain QMenu pointer; the cast gets at TextColumns, which QMenu does
// not have. The menu passed in must come from BuildStatusMenu.
StatusMenu &AsStatusMenu(QMenu &menu)
{
    auto *status = qobject_cast<StatusMenu *>(&menu);
    EXPECT_NE(status, nullptr);
    return *status;
}

// The bounding box of the pixels of exactly color in image.
QRect BoxOf(const QImage &image, QColor color)
{
    // Starts as a null rectangle, and uniting that with a pixel's rectangle gives just the pixel,
    // so the box needs no special first step.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // rgb() leaves the alpha value out, so only red, green and blue have to agree. There
            // is no tolerance: a dimmed or blended pixel does not count.
            if (image.pixelColor(x, y).rgb() == color.rgb())
                box |= QRect(x, y, 1, 1);
        }
    }
    // Still null when the colour does not occur, so its size is 0 by 0 and a comparison with a
    // real picture size fails.
    return box;
}

TEST(StatusMenu, ShowsEveryItemOfTheModelAsGiven)
{
    // The rows mix text, pictures, a tool tip, a check mark and disabled items. The first title
    // has three TABs and an ampersand: its text() is expected with each TAB as one space, which
    // makes four with the space already there, and with the ampersand doubled.
    const std::vector<ItemRow> rows = {
        {QStringLiteral("Name: \t\t\tAT&T"), false, 0, QString(), QSize()},
        {QString(), false, 0, QString(), QSize(196, 92)},
        {QStringLiteral("More Information..."), true, 0, QString(), QSize()},
        {QString(), true, 1, QStringLiteral("Apple"), QSize(150, 16)},
        {QStringLiteral("Google"), true, 0, QString(), QSize(150, 16)},
        {QStringLiteral("Quit"), true, 0, QString(), QSize()},
    };
    auto model = std::make_shared<NSMenuMBS>();
    for (const ItemRow &row : rows)
        AddItem(*model, row);
    // The separator goes in last, so the index of an action is also the index of its row.
    AddSeparator(*model);

    const std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
    const QList<QAction *> actions = menu->actions();
    // An assertion that stops the test, because the loop below indexes the actions by row and
    // would run past the end of a shorter list.
    ASSERT_EQ(actions.size(), qsizetype(rows.size() + 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const ItemRow &row = rows[i];
        const QAction *action = actions[qsizetype(i)];
        EXPECT_FALSE(action->isSeparator());
        // Title gives back the model's title with its TABs and single ampersands, unlike text(),
        // which holds the form prepared for Qt.
        EXPECT_EQ(StatusMenu::Title(action), row.title);
        EXPECT_EQ(action->isEnabled(), row.enabled);
        EXPECT_EQ(action->isChecked(), row.state == 1);
        // Qt derives a tool tip from the action's text when none is set, so an empty one in the
        // row cannot be compared.
        if (!row.toolTip.isEmpty()) {
            EXPECT_EQ(action->toolTip(), row.toolTip);
        }
        // A null image reports 0 by 0, while a default QSize is -1 by -1, hence the explicit
        // QSize(0, 0) for rows without a picture.
        EXPECT_EQ(StatusMenu::Picture(action).size(), row.picture.isEmpty() ? QSize(0, 0) : row.picture);
    }
    // "&" is no mnemonic: the action's own text doubles it, so it shows as itself.
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Name:    AT&&T"));
    EXPECT_TRUE(actions.last()->isSeparator());
    // QMenu does not show the tool tips of its actions unless this property is turned on.
    EXPECT_TRUE(menu->toolTipsVisible());
}

TEST(StatusMenu, SubmenusFollowTheModel)
{
    auto model = std::make_shared<NSMenuMBS>();
    auto symbols = std::make_shared<NSMenuMBS>();
    AddItem(*symbols, {QStringLiteral("Stocks...")});
    AddItem(*symbols, {QStringLiteral("Indices...")});
    AddItem(*symbols, {QStringLiteral("Commodities...")});
    auto parent = AddItem(*model, {QStringLiteral("Lookup Symbols")});
    // The submenu is attached after its parent item has joined the model. That is early enough, as
    // the model is only read when BuildStatusMenu runs below.
    parent->submenu(symbols);
    AddItem(*model, {QStringLiteral("Quit")});

    const std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
    ASSERT_EQ(menu->actions().size(), 2);
    QMenu *submenu = menu->actions().first()->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(StatusMenu::Title(menu->actions().first()), QStringLiteral("Lookup Symbols"));
    QStringList titles;
    for (const QAction *action : submenu->actions())
        titles << StatusMenu::Title(action);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Stocks..."), QStringLiteral("Indices..."),
                                   QStringLiteral("Commodities...")}));
    // Compares the style objects themselves. In Qt a style set on a widget does not pass to its
    // children, so the submenu has to be given the same one to look like its parent.
    EXPECT_EQ(submenu->style(), menu->style());
    EXPECT_EQ(menu->actions().last()->menu(), nullptr);
}

TEST(StatusMenu, ChoosingAnItemRaisesItsActionOnceAfterTheMenuReturns)
{
    // One counter for each item: 0 the plain item, 1 the disabled one, 2 the submenu's entry and 3
    // the parent that opens the submenu.
    auto counts = std::vector<std::shared_ptr<int>>{std::make_shared<int>(0), std::make_shared<int>(0),
                                                    std::make_shared<int>(0), std::make_shared<int>(0)};
    auto model = std::make_shared<NSMenuMBS>();
    AddItem(*model, {QStringLiteral("Update Quotes Now")}, counts[0]);
    AddItem(*model, {QStringLiteral("Symbol: \t\tAAPL"), false}, counts[1]);
    auto submenu = std::make_shared<NSMenuMBS>();
    AddItem(*submenu, {QStringLiteral("Stocks...")}, counts[2]);
    AddItem(*model, {QStringLiteral("Lookup Symbols")}, counts[3])->submenu(submenu);

    std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
    // The menu keeps the model that it shows: the program may publish a new one meanwhile.
    const std::weak_ptr<NSMenuMBS> watch = model;
    // Drops the test's own references to both models. From here on watch tells whether the menu
    // alone keeps the model alive.
    model.reset();
    submenu.reset();
    ASSERT_FALSE(watch.expired());

    const QList<QAction *> actions = menu->actions();
    // The counters are not reset between cases, so each expected list is the running total. After
    // the third case it is {1, 0, 1, 0}, and triggering the parent must leave that as it is.
    const struct
    {
        QAction *action;
        std::vector<int> expected;
    } cases[] = {
        {actions[0], {1, 0, 0, 0}},
        {actions[1], {1, 0, 0, 0}}, // disabled: cannot be chosen
        {actions[2]->menu()->actions()[0], {1, 0, 1, 0}},
        {actions[2], {1, 0, 1, 0}}, // a submenu's parent only opens it
    };
    for (const auto &c : cases) {
        c.action->trigger();
        // The action is queued, so nothing is counted until events are processed. The second round
        // gives a repeated call the chance to show up as a count that is too high.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        std::vector<int> now;
        for (const auto &count : counts)
            now.push_back(*count);
        EXPECT_EQ(now, c.expected) << StatusMenu::Title(c.action).toStdString();
    }

    // Queued: a choice runs only once the event loop takes over again.
    actions[0]->trigger();
    // Still the 1 from the first case above: trigger() has returned, but the item's action has not
    // run yet.
    EXPECT_EQ(*counts[0], 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(*counts[0], 2);

    // The menu was the last owner, so the model must go with it. A reference left behind
    // elsewhere, for instance in a queued call, would keep watch from expiring.
    menu.reset();
    EXPECT_TRUE(watch.expired());
}

// The lines reach their values with one, two or three TABs, depending on the length of the label.
// Whatever the font size, the last column must still be the same in all nine lines.
TEST(StatusMenu, DetailValuesStartInOneColumnInEveryFontSize)
{
    for (int pixels : {10, 11, 12, 13, 14, 16, 18}) {
        SCOPED_TRACE(pixels);
        const std::unique_ptr<QMenu> menu = DetailMenu(kDetailLines);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        // The font is set after the menu is built, so the columns have to follow the menu's
        // current font and not the one it had when it was made.
        menu->setFont(font);
        const QFontMetrics metrics(font);

        QList<int> valueColumns;
        for (const QAction *action : menu->actions()) {
            const QString title = StatusMenu::Title(action);
            const QVector<int> columns = AsStatusMenu(*menu).TextColumns(action);
            // One column for each part between TABs: "Name: \t\t\tApple" has three TABs and so
            // four columns, the last being where "Apple" starts. A title always has at least one
            // part, which makes last() valid below.
            ASSERT_EQ(columns.size(), title.count(kTab) + 1);
            // The value starts right of its label.
            EXPECT_GT(columns.last(), metrics.horizontalAdvance(title.section(kTab, 0, 0)));
            valueColumns << columns.last();
        }
        // Counts how many columns equal the first one; all of them must. On failure the message
        // lists every column, so the line that strays can be seen.
        EXPECT_EQ(std::count(valueColumns.begin(), valueColumns.end(), valueColumns.first()),
                  valueColumns.size())
            << QStringList([&] {
                   QStringList s;
                   for (int x : valueColumns)
                       s << QString::number(x);
                   return s;
               }())
                   .join(QLatin1Char(' '))
                   .toStdString();
    }
}

TEST(StatusMenu, EachTabGoesToTheNextStop)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // The stops are fitted to the detail lines as a group and used here directly, without a menu.
    const MenuTabStops stops(metrics, kDetailLines);
    // Taken from the "Name" line with its three TABs; the cases below measure other titles against
    // this column.
    const int valueColumn = stops.Columns(kDetailLines.first()).last();

    const struct
    {
        QString title;
        int expectedLast; // -1: right of the value column
    } cases[] = {
        {QStringLiteral("Name: \t\t\t"), valueColumn}, // an empty name still ends after its TABs
        {QStringLiteral("Symbol: \t\t"), valueColumn}, // likewise an empty symbol
        {QStringLiteral("Symbol: \t\t\tAAPL"), -1},    // one TAB more: one stop further
        {QStringLiteral("Day's Change: \t\t-2.50 (-0.43%)"), -1},
        {QStringLiteral("No tabs at all"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QVector<int> columns = stops.Columns(c.title);
        ASSERT_EQ(columns.size(), c.title.count(kTab) + 1);
        // Strictly rising, so each TAB moves on, even one that directly follows another with no
        // text between them. A title without TABs has the single column 0 and skips this loop.
        for (qsizetype i = 1; i < columns.size(); ++i)
            EXPECT_GT(columns[i], columns[i - 1]);
        if (c.expectedLast < 0) {
            EXPECT_GT(columns.last(), valueColumn);
        } else {
            EXPECT_EQ(columns.last(), c.expectedLast);
        }
    }
    // Past the fitted stops, TABs still advance.
    EXPECT_GT(stops.Next(valueColumn), valueColumn);
    // Far beyond the value column there must still be a next stop, or a long title would have its
    // parts drawn over each other.
    EXPECT_GT(stops.Next(valueColumn * 10), valueColumn * 10);
    // The width is the start of the last part plus the width of that part alone; text before the
    // last TAB counts only through the stop it leads to.
    EXPECT_EQ(stops.Width(QStringLiteral("Volume: \t\t12")),
              valueColumn + metrics.horizontalAdvance(QStringLiteral("12")));
}

TEST(StatusMenuStyle, ItemsAreAtLeastAsLargeAsTheirPictures)
{
    // From a wide chart down to a single pixel, so that both the picture and the text get to
    // decide the size of an item.
    const QSize pictures[] = {QSize(196, 92), QSize(150, 16), QSize(40, 30), QSize(1, 1)};
    for (const QSize picture : pictures) {
        for (const QString &title : {QString(), QStringLiteral("Apple")}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3")
                             .arg(picture.width())
                             .arg(picture.height())
                             .arg(title)
                             .toStdString());
            auto model = std::make_shared<NSMenuMBS>();
            AddItem(*model, {title, true, 0, QString(), picture});
            const std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
            // The menu is never shown here, so its style and font have to be settled by hand
            // before anything is measured.
            menu->ensurePolished();
            QAction *action = menu->actions().first();
            const QRect geometry = menu->actionGeometry(action);
            EXPECT_GE(geometry.width(), StatusMenuStyle::kContentIndent + picture.width());
            EXPECT_GE(geometry.height(), picture.height());

            // Asks the style directly as well, with an option filled in by hand. The contents size
            // passed below is an invalid QSize, so the answer has to come from the text, font and
            // icon in the option.
            QStyleOptionMenuItem option;
            option.initFrom(menu.get());
            option.menuItemType = QStyleOptionMenuItem::Normal;
            option.text = title;
            // initFrom() does not fill in this member, which menu item options have in addition to
            // the font metrics.
            option.font = menu->font();
            option.icon = QIcon(QPixmap::fromImage(StatusMenu::Picture(action)));
            const QSize size =
                menu->style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(), menu.get());
            // Picture and title stand side by side, so their widths add up: for the 150 by 16
            // picture with "Apple", at least 150 plus the advance of the word.
            EXPECT_GE(size.width(),
                      picture.width() +
                          (title.isEmpty() ? 0 : QFontMetrics(menu->font()).horizontalAdvance(title)));
            EXPECT_GE(size.height(), picture.height());
        }
    }
}

TEST(StatusMenuStyle, DrawsPicturesAtTheirTrueSizeAndUndimmed)
{
    // Every picture has a colour of its own, so that BoxOf can tell the three apart in one
    // screenshot.
    const struct
    {
        QSize size;
        QColor color;
        bool enabled;
        int state;
    } pictures[] = {
        {QSize(196, 92), QColor(0x20, 0x40, 0xe0), false, 0}, // the chart: cannot be chosen
        {QSize(150, 16), QColor(0x10, 0xc0, 0x30), true, 1},  // a checked symbol entry
        {QSize(150, 16), QColor(0xe0, 0x30, 0x20), true, 0},
    };
    auto model = std::make_shared<NSMenuMBS>();
    for (const auto &p : pictures) {
        // The row carries no picture, since AddItem would make it red; the coloured one is set on
        // the returned item instead.
        auto item = AddItem(*model, {QString(), p.enabled, p.state});
        item->image(SolidPicture(p.size, p.color));
    }
    const std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
    // Gives the menu its full size without showing it; grab() then renders it off screen.
    menu->adjustSize();
    const QImage shot = menu->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The screenshot is measured in device pixels, item geometry in logical ones. At a scale of 2
    // the 196 by 92 chart must cover 392 by 184 pixels.
    const qreal scale = shot.devicePixelRatio();

    for (size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(i);
        const QRect item = menu->actionGeometry(menu->actions()[qsizetype(i)]);
        // Only unchanged colour counts, so a picture that was dimmed as a whole because its item
        // is disabled would give an empty box.
        const QRect box = BoxOf(shot, pictures[i].color);
        EXPECT_EQ(box.size(), pictures[i].size * scale);
        EXPECT_TRUE(QRectF(item.topLeft() * scale, item.size() * scale).contains(box));
        // The same indent holds for checked, unchecked and disabled items, so a check mark does
        // not push the picture aside.
        EXPECT_EQ(box.left(), qRound((item.left() + StatusMenuStyle::kContentIndent) * scale));
    }
}

TEST(StatusMenuStyle, DisabledTitlesAreDimmed)
{
    // The same title twice, once enabled and once not, so that any difference in darkness comes
    // from the state alone.
    auto model = std::make_shared<NSMenuMBS>();
    AddItem(*model, {QStringLiteral("Symbol: \t\tAAPL"), true});
    AddItem(*model, {QStringLiteral("Symbol: \t\tAAPL"), false});
    const std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
    menu->adjustSize();
    const QImage shot = menu->grab().toImage();

    // Starts at white, the lightest grey value, and falls to the darkest pixel found in each item,
    // which belongs to its text.
    int darkest[2] = {255, 255};
    for (int i = 0; i < 2; ++i) {
        const QRect item = menu->actionGeometry(menu->actions()[i]);
        for (int y = item.top(); y <= item.bottom(); ++y) {
            for (int x = item.left(); x <= item.right(); ++x)
                darkest[i] = std::min(darkest[i], qGray(shot.pixel(x, y)));
        }
    }
    EXPECT_LT(darkest[0], 100);
    // If the enabled title reaches a grey of 20, the disabled one must stay above 60.
    EXPECT_GT(darkest[1], darkest[0] + 40);
}

TEST(StatusMenuStyle, ReadableColoursReachTheContrastAndStayDimmed)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // White on black is the largest ratio the usual luminance formula can give: 1.05 / 0.05 = 21.
    EXPECT_NEAR(StatusMenuStyle::Contrast(white, black), 21.0, 1e-6);
    EXPECT_NEAR(StatusMenuStyle::Contrast(QColor(0xc3, 0xc3, 0xc3), white), 1.8, 0.05);
    const struct
    {
        QColor text;
        QColor ink;
        QColor background;
    } cases[] = {
        {QColor(0xc3, 0xc3, 0xc3), black, white},                    // a light theme
        {QColor(0xbe, 0xbe, 0xbe), black, QColor(0xef, 0xef, 0xef)}, // on the window grey
        {QColor(0x5a, 0x5a, 0x5a), white, QColor(0x20, 0x20, 0x20)}, // a dark theme
        {QColor(0x70, 0x70, 0x70), black, white},                    // readable already
    };
    // Readable starts from text and may move it towards ink, but it must stop short of ink itself,
    // or a disabled line would look like one that can be chosen.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.name().toStdString() + " on " + c.background.name().toStdString());
        const QColor readable = StatusMenuStyle::Readable(c.text, c.ink, c.background, 4.5);
        EXPECT_GE(StatusMenuStyle::Contrast(readable, c.background), 4.5);
        // No more than needed: still dimmer than the ink itself.
        EXPECT_LT(StatusMenuStyle::Contrast(readable, c.background),
                  StatusMenuStyle::Contrast(c.ink, c.background));
        // Only the last case gets here: 0x70 grey on white has a contrast of about 4.9, so the
        // colour must come back unchanged.
        if (StatusMenuStyle::Contrast(c.text, c.background) >= 4.5) {
            EXPECT_EQ(readable, c.text);
        }
    }
}

// The darkest and the lightest (for a dark theme: the lightest and the darkest) pixel of each item.
std::vector<std::pair<QColor, QColor>> InkAndGround(QMenu &menu, bool dark)
{
    menu.adjustSize();
    const QImage shot = menu.grab().toImage();
    std::vector<std::pair<QColor, QColor>> result;
    for (QAction *action : menu.actions()) {
        // Leaves out two pixels at the left and right edge, so that what is drawn at the very
        // border is not taken for text.
        const QRect item = menu.actionGeometry(action).adjusted(2, 0, -2, 0);
        // Each search starts at the opposite extreme: in a light theme the ink starts white and
        // gets darker, in a dark theme it starts black and gets lighter.
        QRgb ink = dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        QRgb ground = dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = item.top(); y <= item.bottom(); ++y) {
            for (int x = item.left(); x <= item.right(); ++x) {
                const QRgb pixel =
                    shot.pixel(qRound(x * shot.devicePixelRatio()), qRound(y * shot.devicePixelRatio()));
                // Comparing with dark turns the test around: in a light theme a darker pixel wins,
                // in a dark one a pixel at least as light. Equal greys may then replace each
                // other, which leaves the grey value the same.
                if ((qGray(pixel) < qGray(ink)) != dark)
                    ink = pixel;
                if ((qGray(pixel) > qGray(ground)) != dark)
                    ground = pixel;
            }
        }
        result.emplace_back(QColor(ink), QColor(ground));
    }
    return result;
}

TEST(StatusMenuStyle, DetailLinesAreReadableOtherDisabledItemsDimmed)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    // Setting a role without a group sets it for all groups, so the disabled colours have to come
    // after the general ones or they would be overwritten.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    const struct
    {
        const char *theme;
        // Without a value the menu keeps the application's palette, which the test takes to be a
        // light one.
        std::optional<QPalette> palette;
        bool dark;
    } themes[] = {{"the application's palette", std::nullopt, false}, {"a dark palette", dark, true}};
    for (const auto &theme : themes) {
        SCOPED_TRACE(theme.theme);
        // All three items are disabled. The first two have a TAB in the title as the detail lines
        // do, the third has none and stands for an ordinary disabled item.
        auto model = std::make_shared<NSMenuMBS>();
        AddItem(*model, {QStringLiteral("Symbol: \t\tAAPL"), false});
        AddItem(*model, {QStringLiteral("Day's Change: \t-2.50 (-0.43%)"), false});
        AddItem(*model, {QStringLiteral("No Symbols"), false});
        const std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
        if (theme.palette)
            menu->setPalette(*theme.palette);
        const auto items = InkAndGround(*menu, theme.dark);
        ASSERT_EQ(items.size(), 3u);
        // 4.5 is the contrast that the test of Readable asks for too; here it is measured on the
        // pixels actually drawn.
        for (int i = 0; i < 2; ++i)
            EXPECT_GE(StatusMenuStyle::Contrast(items[size_t(i)].first, items[size_t(i)].second), 4.5) << i;
        // A disabled item that is no information line keeps the usual, fainter look.
        EXPECT_LT(StatusMenuStyle::Contrast(items[2].first, items[2].second),
                  StatusMenuStyle::Contrast(items[0].first, items[0].second));
    }
}

TEST(StatusMenuStyle, AMenuTallerThanTheScreenScrollsInOneColumn)
{
    // Without this hint QMenu breaks a menu that is too tall into several columns instead of
    // scrolling it.
    EXPECT_TRUE(StatusMenuStyle::instance()->styleHint(QStyle::SH_Menu_Scrollable));
    auto model = std::make_shared<NSMenuMBS>();
    for (int i = 0; i < 120; ++i)
        AddItem(*model, {QStringLiteral("Symbol %1").arg(i), true, 0, QString(), QSize(150, 16)});
    const std::unique_ptr<QMenu> menu = BuildStatusMenu(model);
    const QRect screen = menu->screen()->availableGeometry();
    // popup() returns at once, where exec() would wait for a choice. The menu is limited to the
    // screen only when it is placed there.
    menu->popup(screen.topLeft());
    // Makes sure that the items really need more height than the screen has; otherwise the checks
    // below would pass without showing anything.
    ASSERT_GT(menu->actions().size() * menu->actionGeometry(menu->actions().first()).height(),
              screen.height());
    EXPECT_LE(menu->height(), screen.height());
    // A second column would have another left edge, so equal left edges mean a single column.
    for (QAction *action : menu->actions())
        EXPECT_EQ(menu->actionGeometry(action).left(), menu->actionGeometry(menu->actions().first()).left());
    menu->hide();
}

} // namespace
