/*
 * Checks the functions that hand out the bundle's pictures: each looks for its file in the
 * resources folder and keeps what it loaded for the rest of the run, while a failed try is not
 * kept. The tests write, change and remove files in a temporary resources folder and watch what
 * the functions return. The last test turns to the folder of pictures drawn by the build and
 * checks their sizes, shades and transparency.
 */
#include "appstate/BundlePictures.h"
#include "app/App.h"
#include "platform/picture/Picture.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Accessor
{
    // The function under test, so that one loop can put every picture through the same steps.
    std::shared_ptr<Picture> (*get)();
    const char *file;
    QSize drawnSize; // of the picture the build draws
};

const Accessor kAccessors[] = {
    {PicAdd, "PicAdd.pct", {23, 20}},
    {PicAddPressed, "PicAddPressed.pct", {23, 20}},
    {PicRemove, "PicRemove.pct", {22, 20}},
    {PicRemovePressed, "PicRemovePressed.pct", {22, 20}},
    {IconReflectionsmall, "Icon(Reflection) small.png", {100, 100}},
    {no_chart, "no_chart.png", {196, 92}},
};

class BundlePictures : public ::testing::Test
{
protected:
    BundlePictures()
    {
        // The kept pictures outlive a test, so they are dropped before and after each one;
        // otherwise a picture loaded by one test would be served to the next.
        ForgetBundlePictures();
        resources = tp.dir.filePath(QStringLiteral("Quotiva.app/Resources"));
        QDir().mkpath(resources);
        tp.folders.SetResources(resources);
    }
    ~BundlePictures() override { ForgetBundlePictures(); }

    QString PathOf(const Accessor &a) const { return QDir(resources).filePath(QString::fromUtf8(a.file)); }

    // The height stays at 10; the width is what tells one written version from another.
    void WritePicture(const Accessor &a, int width, QColor color = Qt::darkGreen)
    {
        QImage image(width, 10, QImage::Format_RGB32);
        image.fill(color);
        // The format is named because QImage would otherwise go by the file name, and ".pct" names
        // no format it can write.
        ASSERT_TRUE(image.save(PathOf(a), "PNG"));
    }

    void WriteBytes(const Accessor &a, const QByteArray &bytes)
    {
        // The file is closed when the function returns, so the bytes are on disk before a picture
        // is asked for.
        QFile f(PathOf(a));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    TestPlatform tp;
    // Declared after the platform it is built on, so it is also destroyed before it.
    App app{tp.platform()};
    QString resources;
};

TEST_F(BundlePictures, ArePicturesLoadedOnceAndSharedForTheRun)
{
    for (const Accessor &a : kAccessors) {
        SCOPED_TRACE(a.file);
        WritePicture(a, 7);
        const auto first = a.get();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->Width(), 7);

        // The file is not read again: a changed or removed file leaves the kept picture.
        WritePicture(a, 9);
        // Comparing the shared pointers checks for the same object, not merely an equal picture.
        EXPECT_EQ(a.get(), first);
        ASSERT_TRUE(QFile::remove(PathOf(a)));
        EXPECT_EQ(a.get(), first);
        EXPECT_EQ(first->Width(), 7);
    }
}

TEST_F(BundlePictures, MissingOrUndecodableFilesAreTriedAgainAtTheNextCall)
{
    for (const Accessor &a : kAccessors) {
        SCOPED_TRACE(a.file);
        EXPECT_FALSE(a.get());
        // The second call shows that a miss leaves things as they were: still no picture, and no
        // error.
        EXPECT_FALSE(a.get());
        WriteBytes(a, "not a picture");
        EXPECT_FALSE(a.get());
        WritePicture(a, 5);
        const auto found = a.get();
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Width(), 5);
        EXPECT_EQ(a.get(), found);
    }
}

TEST_F(BundlePictures, WithoutAResourcesFolderThereIsNoPictureUntilOneAppears)
{
    // All files exist from the start, so a missing picture below can come only from the folder
    // setting.
    for (const Accessor &a : kAccessors)
        WritePicture(a, 3);
    tp.folders.SetResources(QString());
    for (const Accessor &a : kAccessors)
        EXPECT_FALSE(a.get()) << a.file;
    tp.folders.SetResources(tp.dir.filePath(QStringLiteral("no such folder")));
    for (const Accessor &a : kAccessors)
        EXPECT_FALSE(a.get()) << a.file;
    // Back at the real folder every picture is found, although each was asked for twice in vain.
    tp.folders.SetResources(resources);
    for (const Accessor &a : kAccessors)
        EXPECT_TRUE(a.get()) << a.file;
}

TEST_F(BundlePictures, TheFirstCallOfARunStartsFromAnEmptyCache)
{
    WritePicture(kAccessors[0], 4);
    const auto before = PicAdd();
    ASSERT_TRUE(before);
    ForgetBundlePictures();
    WritePicture(kAccessors[0], 6);
    const auto after = PicAdd();
    ASSERT_TRUE(after);
    // The old picture is still held here, so the new one can't have taken its address, and unequal
    // pointers prove a fresh load.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->Width(), 6);
}

// Mean brightness from 0 for black to 255 for white; one black and one white pixel give 255 / 2 =
// 127.5. Transparency is ignored, and the picture needs at least one pixel.
double MeanGrey(const Picture &p)
{
    double sum = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            sum += qGray(p.image().pixel(x, y));
    return sum / (p.Width() * p.Height());
}

TEST_F(BundlePictures, TheBuildDrawsEveryPictureAtItsSize)
{
    tp.folders.SetResources(QStringLiteral(QUOTIVA_RESOURCES_DIR));
    for (const Accessor &a : kAccessors) {
        SCOPED_TRACE(a.file);
        const auto picture = a.get();
        ASSERT_TRUE(picture) << "drawn by the quotiva_bundle_pictures target";
        EXPECT_EQ(picture->image().size(), a.drawnSize);
    }
    // The pressed buttons are the darker ones.
    EXPECT_LT(MeanGrey(*PicAddPressed()), MeanGrey(*PicAdd()) - 20);
    // The margin of 20 grey levels asks for a difference that can be seen, not just a rounding
    // one.
    EXPECT_LT(MeanGrey(*PicRemovePressed()), MeanGrey(*PicRemove()) - 20);
    // The icon stands on a transparent ground, so the About window's backdrop shows around it.
    EXPECT_EQ(qAlpha(IconReflectionsmall()->image().pixel(0, 0)), 0);
    // In the picture of 100 by 100 this point lies on the icon itself, which must be fully opaque.
    EXPECT_EQ(qAlpha(IconReflectionsmall()->image().pixel(50, 30)), 255);
}

} // namespace
