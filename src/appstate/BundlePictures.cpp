/*
 * Loads the bundle's pictures on demand. Each accessor gives Load its own static slot and file
 * name, and Load returns the kept picture or opens the file in the Resources folder.
 * ForgetBundlePictures clears the called flags only; the old picture is dropped by the next Load
 * of its slot.
 */
#include "appstate/BundlePictures.h"

#include "appstate/AppState.h"
#include "platform/folders/SpecialFolders.h"
#include "platform/picture/Picture.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The kept picture of one accessor and whether it has been called in this run.
struct Kept
{
    std::shared_ptr<Picture> picture;
    bool called = false;
};

Kept gPicAdd, gPicAddPressed, gPicRemove, gPicRemovePressed, gIcon, gNoChart;

QString ResourcesFolder()
{
    // Without an application object or its folders the result is empty, which makes Load return
    // nullptr.
    if (!hasAppState() || !appState().platform().folders)
        return {};
    const QString folder = appState().platform().folders->Resources();
    return (!folder.isEmpty() && QFileInfo(folder).isDir()) ? folder : QString();
}

std::shared_ptr<Picture> Load(Kept &kept, const QString &fileName)
{
    if (!kept.called) {
        kept.called = true;
        // This releases the slot's reference only; a caller still holding the picture keeps it.
        kept.picture.reset();
    }
    // After a failed load called is true but picture is null, so the next call goes on to open the
    // file again.
    if (kept.picture)
        return kept.picture;
    const QString folder = ResourcesFolder();
    if (folder.isEmpty())
        return nullptr;
    kept.picture = Picture::Open(QDir(folder).filePath(fileName));
    return kept.picture;
}

} // namespace

std::shared_ptr<Picture> PicAdd()
{
    return Load(gPicAdd, QStringLiteral("PicAdd.pct"));
}

std::shared_ptr<Picture> PicAddPressed()
{
    return Load(gPicAddPressed, QStringLiteral("PicAddPressed.pct"));
}

std::shared_ptr<Picture> PicRemove()
{
    return Load(gPicRemove, QStringLiteral("PicRemove.pct"));
}

std::shared_ptr<Picture> PicRemovePressed()
{
    return Load(gPicRemovePressed, QStringLiteral("PicRemovePressed.pct"));
}

std::shared_ptr<Picture> IconReflectionsmall()
{
    return Load(gIcon, QStringLiteral("Icon(Reflection) small.png"));
}

std::shared_ptr<Picture> no_chart()
{
    return Load(gNoChart, QStringLiteral("no_chart.png"));
}

void ForgetBundlePictures()
{
    for (Kept *kept : {&gPicAdd, &gPicAddPressed, &gPicRemove, &gPicRemovePressed, &gIcon, &gNoChart})
        kept->called = false;
}
