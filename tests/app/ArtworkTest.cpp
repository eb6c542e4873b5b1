// The pictures of the main window come from the SVG drawings in the
// resources, in the colours of the panel they are shown on.

#include "app/Artwork.h"
#include "app/Commands.h"

#include <QImage>
#include <QtGlobal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// Share of the picture that is painted at all.
double Coverage(const QImage& image)
{
    qsizetype painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return double(painted) / (double(image.width()) * image.height());
}

// An opaque near-black pixel: no drawing is black, so it is a stand-in colour
// that was not replaced by the panel's own.
bool HasNearBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) == 255 && qRed(c) < 12 && qGreen(c) < 12 && qBlue(c) < 12)
                return true;
        }
    return false;
}

// Every message logged while the guard lives.
class LogCapture {
public:
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::record); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

TEST(Artwork, EveryCommandIconIsDrawnInItsPanelColours)
{
    const QColor red(190, 40, 40), blue(40, 80, 200);
    for (const Command& command : Commands()) {
        for (const QString& caption : {command.panelCaption, command.menuCaption}) {
            if (caption.isEmpty())
                continue;
            SCOPED_TRACE(caption.toStdString());
            const QIcon icon = CommandIcon(caption, PanelAccent(command.panel));
            ASSERT_FALSE(icon.isNull());
            for (int size : {16, 24, 32, 48}) {
                const QImage image = icon.pixmap(size).toImage();
                ASSERT_EQ(image.size(), QSize(size, size));
                EXPECT_GT(Coverage(image), 0.2) << size << " px";
                EXPECT_FALSE(HasNearBlack(image)) << size << " px";
            }
            // Another panel colour gives another picture.
            EXPECT_NE(CommandPicture(caption, red, 32).toImage(), CommandPicture(caption, blue, 32).toImage());
        }
    }
    // Captions that differ only by the direction of the goods get different pictures.
    const auto small = [&blue](const QString& caption) { return CommandPicture(caption, blue, 16).toImage(); };
    EXPECT_NE(small(u"入库单"_s), small(u"出库单"_s));
    EXPECT_NE(small(u"数据备份"_s), small(u"数据恢复"_s));
}

TEST(Artwork, EveryDrawingIsInTheResources)
{
    const QStringList files = ArtworkFiles();
    EXPECT_TRUE(files.contains(u"kestrova"_s));
    LogCapture log;
    for (const QString& name : files) {
        const QPixmap picture = ArtworkPicture(name, QColor(0, 137, 123), QSize(48, 48));
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_GT(Coverage(picture.toImage()), 0.02) << name.toStdString();
    }
    EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join(u'\n').toStdString();

    const QIcon application = ApplicationIcon();
    for (int size : {16, 32, 256}) {
        const QImage image = application.pixmap(size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_GT(Coverage(image), 0.5) << size << " px";
    }
    EXPECT_EQ(BannerPicture(820, 60).size(), QSize(820, 60));
    EXPECT_EQ(StartPicture(700, 490).size(), QSize(700, 490));
    EXPECT_EQ(StartPicture(440, 150).size(), QSize(440, 150));
}

TEST(Artwork, AMissingOrBrokenDrawingIsReported)
{
    struct Case {
        QString name;
        QString logged;
    };
    const Case cases[] = {
        {u"motif-nothing-here"_s, u":/art/motif-nothing-here.svg is missing"_s},
        {u"broken-drawing"_s, u":/art/broken-drawing.svg is not a drawing"_s},
    };
    for (const Case& c : cases) {
        LogCapture::lines().clear();
        LogCapture log;
        EXPECT_TRUE(ArtworkPicture(c.name, QColor(46, 125, 196), QSize(32, 32)).isNull()) << c.name.toStdString();
        EXPECT_TRUE(LogCapture::lines().join(u'\n').contains(c.logged))
            << c.name.toStdString() << ": " << LogCapture::lines().join(u'\n').toStdString();
    }
}

// The 关于软件 picture is the start picture without its hint: the two
// differ only in the band under the title where the hint is written.
TEST(Artwork, TheAboutPictureLeavesTheStartHintOut)
{
    const QImage with = StartPicture(440, 150).toImage();
    const QImage without = StartPicture(440, 150, StartHint::Left).toImage();
    ASSERT_EQ(with.size(), without.size());
    int first = with.height(), last = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    ASSERT_GE(last, 0) << "the hint is drawn in one and not the other";
    EXPECT_GT(first, with.height() * 7 / 10) << "only the lowest band differs";
}

}  // namespace
}  // namespace kestrova
