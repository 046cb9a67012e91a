#include "platform/statusitem/StatusMenu.h"

#include "platform/statusitem/NSImageMBS.h"
#include "platform/statusitem/NSMenuMBS.h"
#include "platform/statusitem/StatusMenuStyle.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyleOptionMenuItem>

namespace {

const char *const kTitleProperty = "quotivaTitle";
const char *const kPictureProperty = "quotivaPicture";

// The action's own text, for accessibility and keyboard search: "&" shows as itself rather than
// marking a mnemonic, and TABs read as blanks (the style lays the columns out from the title).
QString ActionText(const QString &title)
{
    QString text = title;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    text.replace(QChar(9), QLatin1Char(' '));
    return text;
}

void SetUp(QAction *action, const NativeMenuItem &item)
{
    action->setText(ActionText(item.title));
    action->setProperty(kTitleProperty, item.title);
    if (item.image && !item.image->image().isNull())
        action->setProperty(kPictureProperty, QIcon(QPixmap::fromImage(item.image->image())));
    action->setEnabled(item.enabled);
    if (item.state == 1) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    if (!item.toolTip.isEmpty())
        action->setToolTip(item.toolTip);
}

} // namespace

StatusMenu::StatusMenu(std::shared_ptr<NSMenuMBS> model, QWidget *parent)
    : QMenu(parent), mModel(std::move(model))
{
    Fill();
}

StatusMenu::~StatusMenu() = default;

void StatusMenu::Fill()
{
    setStyle(StatusMenuStyle::instance());
    setToolTipsVisible(true);
    if (!mModel)
        return;
    const std::vector<NSMenuMBS::Entry> &entries = mModel->entries();
    for (int i = 0; i < int(entries.size()); ++i) {
        const NativeMenuItem &item = *entries[size_t(i)].native;
        if (item.separator) {
            addSeparator();
            continue;
        }
        QAction *action = nullptr;
        if (item.submenu) {
            // Choosing a submenu's parent only opens the submenu.
            action = addMenu(new StatusMenu(item.submenu, this));
        } else {
            action = addAction(QString());
            // The choice runs once the menu has closed and its event handling has returned, so
            // a handler may replace the menu, open a modal window or quit.
            connect(action, &QAction::triggered, this, [model = mModel, i] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [model, i] { model->Choose(i); }, Qt::QueuedConnection);
            });
        }
        SetUp(action, item);
    }
}

QString StatusMenu::Title(const QAction *action)
{
    return action ? action->property(kTitleProperty).toString() : QString();
}

QImage StatusMenu::Picture(const QAction *action)
{
    if (!action)
        return QImage();
    const QIcon icon = action->property(kPictureProperty).value<QIcon>();
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.first(), 1.0).toImage();
}

MenuTabStops StatusMenu::TabStops(const QFont &font) const
{
    if (font.key() != mStopsFontKey) {
        QStringList titles;
        const QList<QAction *> all = actions();
        for (const QAction *action : all)
            titles << Title(action);
        mStops = MenuTabStops(QFontMetrics(font), titles);
        mStopsFontKey = font.key();
    }
    return mStops;
}

QVector<int> StatusMenu::TextColumns(const QAction *action) const
{
    return TabStops(action->font().resolve(font())).Columns(Title(action));
}

void StatusMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    if (option->menuItemType == QStyleOptionMenuItem::Separator)
        return;
    // The style draws the title as the program gave it and the picture at its true size.
    option->text = Title(action);
    option->icon = action->property(kPictureProperty).value<QIcon>();
}

std::unique_ptr<QMenu> BuildStatusMenu(const std::shared_ptr<NSMenuMBS> &model)
{
    return std::make_unique<StatusMenu>(model);
}
