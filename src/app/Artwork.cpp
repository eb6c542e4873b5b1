/*
 * Composes the program's pictures from SVG drawings and text. A command's caption is looked up as
 * a Look, a motif with an optional badge, whose drawings are recoloured with the panel's accent
 * and painted over each other. The calls run from CommandIcon to CommandPicture to paintDrawing,
 * which takes the SVG text from drawingSource. Two caches that last as long as the program sit on
 * this path: the SVG text by name and the finished command pictures by look, colour and size. The
 * banner and start picture paint their own drawings first, then add a command picture and titles
 * on top.
 */
#include "app/Artwork.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

// The drawings are linked in from a static library: register them by hand.
static void registerDrawings() { Q_INIT_RESOURCE(art); }

namespace kestrova {

namespace {

// The values serve as indexes into the table of motifFile, and ArtworkFiles counts up to Alarm. A
// new motif therefore needs its file name at the same position there, and one added after Alarm
// needs that loop's end moved as well.
enum class Motif {
    Document, Search, Truck, Gear, Chart, Clipboard, Calendar, Ledger, People, Key,
    Database, Building, Warehouse, Tag, Box, Info, Phone, Calculator, Help, Book, Exit, Alarm
};

// None has to stay at 0, where badgeFile holds an empty name, and In and Down have to stay the
// first and last real badges, because ArtworkFiles loops from one to the other.
enum class Badge { None, In, Out, Swap, Back, Plus, Minus, Up, Down };

// The default badge lets the table below name a motif alone, as in {Motif::Alarm}.
struct Look {
    Motif motif;
    Badge badge = Badge::None;
};

// Keyed by the exact caption. Where a panel button and its menu entry are worded differently, both
// wordings are listed with the same look: 委外出库单 and 委外加工出库 are each a gear with the Out badge. A
// reworded caption has to be changed here too, or CommandPicture falls back to a plain document.
const QHash<QString, Look>& looks()
{
    static const QHash<QString, Look> map{
        {u"入库单"_s, {Motif::Document, Badge::In}},       {u"出库单"_s, {Motif::Document, Badge::Out}},
        {u"调拨单"_s, {Motif::Document, Badge::Swap}},     {u"直拨单"_s, {Motif::Document, Badge::Out}},
        {u"入库退出单"_s, {Motif::Document, Badge::Back}}, {u"出库退回单"_s, {Motif::Document, Badge::Back}},
        {u"仓库告警"_s, {Motif::Alarm}},                   {u"退出系统"_s, {Motif::Exit}},
        {u"入库单查询"_s, {Motif::Search, Badge::In}},     {u"出库单查询"_s, {Motif::Search, Badge::Out}},
        {u"调拨单查询"_s, {Motif::Search, Badge::Swap}},   {u"直拨单查询"_s, {Motif::Search, Badge::Out}},
        {u"入库退出单查询"_s, {Motif::Search, Badge::Back}}, {u"出库退回单查询"_s, {Motif::Search, Badge::Back}},
        {u"盘盈损单查询"_s, {Motif::Search, Badge::Plus}}, {u"物品查询"_s, {Motif::Box, Badge::None}},
        {u"按物品查单"_s, {Motif::Search}},                {u"送货单录入"_s, {Motif::Truck, Badge::Plus}},
        {u"送货单修改"_s, {Motif::Truck}},                 {u"发货处理"_s, {Motif::Truck, Badge::Out}},
        {u"已送货统计"_s, {Motif::Chart}},                 {u"送货单查询"_s, {Motif::Search}},
        {u"客户管理"_s, {Motif::People}},                  {u"委外出库单"_s, {Motif::Gear, Badge::Out}},
        {u"委外加工出库"_s, {Motif::Gear, Badge::Out}},    {u"委外入库单"_s, {Motif::Gear, Badge::In}},
        {u"委外加工入库"_s, {Motif::Gear, Badge::In}},     {u"委外加工查询"_s, {Motif::Search}},
        {u"委外加工统计"_s, {Motif::Chart}},               {u"委外公司管理"_s, {Motif::Building}},
        {u"帐单统计"_s, {Motif::Chart}},                   {u"库存分析"_s, {Motif::Chart, Badge::Up}},
        {u"部门统计"_s, {Motif::Chart}},                   {u"经办人统计"_s, {Motif::People}},
        {u"物品统计"_s, {Motif::Box}},                     {u"供销商统计"_s, {Motif::Chart}},
        {u"仓库盘点"_s, {Motif::Clipboard}},               {u"盘盈损单"_s, {Motif::Document, Badge::Plus}},
        {u"仓库月结"_s, {Motif::Calendar}},                {u"出入库流水帐"_s, {Motif::Ledger}},
        {u"仓库情况表"_s, {Motif::Warehouse}},             {u"物品明细表"_s, {Motif::Ledger}},
        {u"操作员管理"_s, {Motif::People, Badge::Plus}},   {u"修改密码"_s, {Motif::Key}},
        {u"数据初始化"_s, {Motif::Database, Badge::Minus}}, {u"数据备份"_s, {Motif::Database, Badge::Down}},
        {u"数据恢复"_s, {Motif::Database, Badge::Up}},     {u"期初余额录入"_s, {Motif::Box, Badge::Plus}},
        {u"物品期初余额录入"_s, {Motif::Box, Badge::Plus}}, {u"公司信息录入"_s, {Motif::Building}},
        {u"仓库账套选择"_s, {Motif::Database, Badge::Swap}}, {u"操作流水"_s, {Motif::Ledger}},
        {u"数据导出"_s, {Motif::Database, Badge::Out}},    {u"仓库设置"_s, {Motif::Warehouse}},
        {u"仓位设置"_s, {Motif::Warehouse, Badge::Plus}},  {u"物品类别设置"_s, {Motif::Tag}},
        {u"物品设置"_s, {Motif::Box}},                     {u"物品资料设置"_s, {Motif::Box}},
        {u"仓库数据导入"_s, {Motif::Database, Badge::In}}, {u"项目摘要设置"_s, {Motif::Tag, Badge::Plus}},
        {u"供销商设置"_s, {Motif::Truck}},                 {u"部门设置"_s, {Motif::People}},
        {u"部门信息设置"_s, {Motif::People}},              {u"关于软件"_s, {Motif::Info}},
        {u"联系方式"_s, {Motif::Phone}},                   {u"计算器"_s, {Motif::Calculator}},
        {u"动态帮助"_s, {Motif::Help}},                    {u"使用说明"_s, {Motif::Book}},
    };
    return map;
}

QString motifFile(Motif motif)
{
    // In the order of Motif.
    static const std::array<QString, 22> files{
        u"motif-document"_s, u"motif-search"_s, u"motif-truck"_s, u"motif-gear"_s, u"motif-chart"_s,
        u"motif-clipboard"_s, u"motif-calendar"_s, u"motif-ledger"_s, u"motif-people"_s, u"motif-key"_s,
        u"motif-database"_s, u"motif-building"_s, u"motif-warehouse"_s, u"motif-tag"_s, u"motif-box"_s,
        u"motif-info"_s, u"motif-phone"_s, u"motif-calculator"_s, u"motif-help"_s, u"motif-book"_s,
        u"motif-exit"_s, u"motif-alarm"_s,
    };
    // at() throws for an index past the end, but a name left out of the list would go unnoticed:
    // the array keeps its 22 places and fills the rest with empty strings.
    return files.at(static_cast<size_t>(motif));
}

// The empty first entry keeps the other names in step with the enum: Badge::In is 1 and gives
// badge-in. Callers leave Badge::None out, as it has no drawing.
QString badgeFile(Badge badge)
{
    // In the order of Badge.
    static const std::array<QString, 9> files{
        QString(), u"badge-in"_s, u"badge-out"_s, u"badge-swap"_s, u"badge-back"_s,
        u"badge-plus"_s, u"badge-minus"_s, u"badge-up"_s, u"badge-down"_s,
    };
    return files.at(static_cast<size_t>(badge));
}

const QString kBanner = u"banner"_s;
const QString kBannerCrates = u"banner-crates"_s;
const QString kStart = u"start"_s;
const QString kStartFloor = u"start-floor"_s;
const QString kApplication = u"kestrova"_s;

// The drawings are painted in fixed stand-in colours, replaced by the panel's
// own before rendering: ink for outlines, the accent, a light and a deep shade.
QByteArray inPanelColours(QByteArray svg, const QColor& accent)
{
    // An invalid colour means "leave the drawing as it is"; the banner, the start picture and the
    // application icon rely on this.
    if (!accent.isValid())
        return svg;
    // darker and lighter work on the brightness in percent: for the accent (46, 125, 196),
    // darker(150) takes the value from 196 to about 131. The array was passed by value, so the
    // text kept in drawingSource stays uncoloured for the next accent.
    svg.replace("#010101", accent.darker(150).name().toLatin1());
    svg.replace("#020202", accent.name().toLatin1());
    svg.replace("#030303", accent.lighter(170).name().toLatin1());
    svg.replace("#040404", accent.darker(125).name().toLatin1());
    return svg;
}

// The file's text, read once; empty (and said in the log once) when it is not there.
const QByteArray& drawingSource(const QString& name)
{
    static QHash<QString, QByteArray> sources;
    // A static initialiser runs once, here before the first file is opened. registerDrawings
    // stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
    static const bool registered = (registerDrawings(), true);
    Q_UNUSED(registered);
    auto found = sources.constFind(name);
    if (found != sources.constEnd())
        return *found;
    QFile file(u":/art/%1.svg"_s.arg(name));
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    else
        qWarning().noquote() << u"artwork: %1 is missing from the resources"_s.arg(file.fileName());
    // An empty text is stored as well, which is what keeps a missing file from being tried and
    // reported again. The reference points into the hash and may go stale when another name is
    // inserted, so callers use it before asking for the next drawing.
    return *sources.insert(name, text);
}

// Paints a drawing into target; false when it is missing or cannot be read as SVG.
bool paintDrawing(QPainter& p, const QString& name, const QColor& accent, const QRectF& target)
{
    const QByteArray& source = drawingSource(name);
    if (source.isEmpty())
        return false;
    // The colours are part of the SVG text, so a renderer is made for each painting instead of
    // being kept.
    QSvgRenderer renderer(inPanelColours(source, accent));
    if (!renderer.isValid()) {
        // Only the text is remembered, not that it is broken, so this warning comes with each
        // attempt to paint the drawing.
        qWarning().noquote() << u"artwork: :/art/%1.svg is not a drawing Qt can read"_s.arg(name);
        return false;
    }
    renderer.render(&p, target);
    return true;
}

// The drawing at its own size (its width and height attributes).
QSize naturalSize(const QString& name)
{
    // A missing drawing gives QSize(), which is -1 × -1. Callers may still compute a target from
    // it, because paintDrawing returns before using the target when the text is empty.
    const QByteArray& source = drawingSource(name);
    return source.isEmpty() ? QSize() : QSvgRenderer(source).defaultSize();
}

// The order of families is the order of preference, and names have to match exactly as the font
// database spells them.
QString firstAvailable(const QStringList& families, const QString& fallback)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : families)
        if (installed.contains(f))
            return f;
    return fallback;
}

}  // namespace

QColor PanelAccent(const QString& panel)
{
    static const QHash<QString, QColor> accents{
        {u"InfoEnter"_s, QColor(46, 125, 196)}, {u"FindInfo"_s, QColor(0, 137, 123)},
        {u"Sell"_s, QColor(230, 120, 30)},      {u"WeiWai"_s, QColor(121, 85, 172)},
        {u"Anal"_s, QColor(56, 142, 60)},       {u"PanDian"_s, QColor(0, 121, 170)},
        {u"Sys"_s, QColor(96, 110, 130)},       {u"Info"_s, QColor(170, 110, 40)},
        {u"Help"_s, QColor(66, 100, 200)},
    };
    // An unknown panel gets the same blue as InfoEnter.
    return accents.value(panel, QColor(46, 125, 196));
}

// Lists 35 names: 22 motifs, 8 badges and the 5 single drawings. A further single drawing has to
// be added to the last line by hand.
QStringList ArtworkFiles()
{
    QStringList files;
    for (int m = 0; m <= static_cast<int>(Motif::Alarm); ++m)
        files << motifFile(static_cast<Motif>(m));
    // Starts at In because None has no file.
    for (int b = static_cast<int>(Badge::In); b <= static_cast<int>(Badge::Down); ++b)
        files << badgeFile(static_cast<Badge>(b));
    files << kBanner << kBannerCrates << kStart << kStartFloor << kApplication;
    return files;
}

QPixmap ArtworkPicture(const QString& name, const QColor& accent, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (!paintDrawing(p, name, accent, QRectF(QPointF(0, 0), size)))
        return {};
    return pixmap;
}

QPixmap CommandPicture(const QString& caption, const QColor& accent, int size)
{
    // A caption without an entry is shown as a plain document, not as an empty picture.
    const Look look = looks().value(caption, Look{Motif::Document});
    static QHash<QString, QPixmap> made;
    // The caption is not part of the key, so commands with one look share a picture: 出库单 and 直拨单
    // are both Document with Out. In the colour (46, 125, 196) at size 24 both have the key "0 2
    // 4281236932 24".
    const QString key = u"%1 %2 %3 %4"_s.arg(static_cast<int>(look.motif))
                            .arg(static_cast<int>(look.badge))
                            .arg(accent.rgba())
                            .arg(size);
    auto found = made.constFind(key);
    if (found != made.constEnd())
        return *found;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QRectF square(0, 0, size, size);
    // The badge is painted after the motif and over the same square, so its place in the corner or
    // elsewhere comes from its own drawing. A drawing that cannot be painted leaves its layer
    // transparent, and the picture is cached like that.
    paintDrawing(p, motifFile(look.motif), accent, square);
    if (look.badge != Badge::None)
        paintDrawing(p, badgeFile(look.badge), accent, square);
    // Painting has to end before the pixmap is copied into the cache.
    p.end();
    return *made.insert(key, pixmap);
}

QIcon CommandIcon(const QString& caption, const QColor& accent)
{
    QIcon icon;
    // Each size is rendered from the vectors, so Qt can pick a sharp one instead of scaling a
    // single bitmap.
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(CommandPicture(caption, accent, size));
    return icon;
}

QIcon ApplicationIcon()
{
    // Built on the first call rather than at program start, because a QPixmap needs the running
    // application object. Sizes that could not be painted are left out, so without the drawing the
    // icon is empty.
    static const QIcon icon = [] {
        QIcon made;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QPixmap pixmap = ArtworkPicture(kApplication, QColor(), QSize(size, size));
            if (!pixmap.isNull())
                made.addPixmap(pixmap);
        }
        return made;
    }();
    return icon;
}

// The fallbacks are chained: without either calligraphic face the titles use the result of
// SongFamily, which is itself empty when neither of its faces is installed.
QString CalligraphyFamily() { return firstAvailable({u"AR PL UKai CN"_s, u"AR PL UKai TW"_s}, SongFamily()); }

QString SongFamily() { return firstAvailable({u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s}, QString()); }

QPixmap BannerPicture(int width, int height)
{
    QPixmap pixmap(width, height);
    // The plain fill stays visible wherever the banner drawing is transparent or could not be
    // painted.
    pixmap.fill(QColor(22, 62, 112));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintDrawing(p, kBanner, QColor(), pixmap.rect());
    // The stacked crates keep their own size, along the right edge.
    const QSize crates = naturalSize(kBannerCrates);
    // Subtracting the drawing's size from the banner's puts both lower right corners together.
    paintDrawing(p, kBannerCrates, QColor(), QRectF(QPointF(width - crates.width(), height - crates.height()), crates));
    // The 44 pixel icon is centred in height: in a banner 60 high it starts at 8. It ends at x =
    // 58, ten pixels before the title.
    p.drawPixmap(14, (height - 44) / 2, CommandPicture(u"仓库设置"_s, QColor(250, 200, 90), 44));
    QFont title(CalligraphyFamily());
    title.setPixelSize(30);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(68, 0, width, height - 4), Qt::AlignVCenter | Qt::AlignLeft, u"Kestrova 仓库管理系统"_s);
    QFont edition(SongFamily());
    edition.setPixelSize(13);
    p.setFont(edition);
    p.setPen(QColor(220, 234, 250));
    p.drawText(QRect(0, 0, width - 16, height - 8), Qt::AlignBottom | Qt::AlignRight, u"2011 高级网络版"_s);
    return pixmap;
}

QPixmap StartPicture(int width, int height, StartHint hint)
{
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(238, 244, 251));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintDrawing(p, kStart, QColor(), pixmap.rect());
    // Laid out for 700 × 490; a smaller picture (关于软件) gets all of it smaller rather than cut.
    const double scale = std::min({1.0, height / 300.0, width / 700.0});
    // Lengths go through this one factor to keep their proportions. At 700 × 490 it is capped at
    // 1; at 350 × 300 the width decides, the factor is 0.5 and the icon is 75 instead of 150.
    const auto scaled = [scale](double v) { return qRound(v * scale); };
    const int icon = scaled(150);
    // Places the icon's lower edge scaled(10) below the middle. At 700 × 490 the corner is (275,
    // 105) and the icon ends at 255, ten pixels above the title's row.
    const QPoint corner((width - icon) / 2, height / 2 - icon + scaled(10));
    // A soft shadow for the warehouse to stand on.
    const QSizeF floor = QSizeF(naturalSize(kStartFloor)) * scale;
    // The 64.0 keeps the division in floating point: for the icon of 150 at y = 105 the line is at
    // about 240.9. The shadow is centred on it and painted before the warehouse, which then covers
    // its middle.
    const double ground = corner.y() + icon * 58 / 64.0;  // the drawing's base line, on its 64 grid
    paintDrawing(p, kStartFloor, QColor(),
                 QRectF(QPointF((width - floor.width()) / 2, ground - floor.height() / 2), floor));
    p.drawPixmap(corner, CommandPicture(u"仓库设置"_s, QColor(46, 125, 196), icon));
    QFont title(CalligraphyFamily());
    title.setPixelSize(scaled(40));
    p.setFont(title);
    p.setPen(QColor(31, 79, 134));
    p.drawText(QRect(0, height / 2 + scaled(20), width, scaled(56)), Qt::AlignCenter,
               u"欢迎使用 Kestrova 仓库管理系统"_s);
    if (hint == StartHint::Left)
        return pixmap;
    QFont note(SongFamily());
    // The note stops shrinking at 9 pixels to stay readable: at a factor of 0.5, 14 would become
    // 7.
    note.setPixelSize(std::max(scaled(14), 9));
    p.setFont(note);
    p.setPen(QColor(90, 110, 140));
    p.drawText(QRect(0, height / 2 + scaled(80), width, scaled(24)), Qt::AlignCenter,
               u"请在左侧选择功能分类，然后点击功能按钮"_s);
    return pixmap;
}

}  // namespace kestrova
