#include "app/Artwork.h"

#include <QFontDatabase>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

enum class Motif {
    Document, Search, Truck, Gear, Chart, Clipboard, Calendar, Ledger, People, Key,
    Database, Building, Warehouse, Tag, Box, Info, Phone, Calculator, Help, Book, Exit, Alarm
};

enum class Badge { None, In, Out, Swap, Back, Plus, Minus, Up, Down };

struct Look {
    Motif motif;
    Badge badge = Badge::None;
};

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

// Everything is drawn on a 64 × 64 grid.
void drawMotif(QPainter& p, Motif motif, const QColor& accent)
{
    const QColor ink = accent.darker(150);
    const QColor paper(255, 255, 255);
    const QColor light = accent.lighter(170);
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paper);
    switch (motif) {
    case Motif::Document: {
        QPainterPath page;
        page.moveTo(14, 6);
        page.lineTo(40, 6);
        page.lineTo(50, 16);
        page.lineTo(50, 58);
        page.lineTo(14, 58);
        page.closeSubpath();
        p.drawPath(page);
        p.drawLine(QPointF(40, 6), QPointF(40, 16));
        p.drawLine(QPointF(40, 16), QPointF(50, 16));
        p.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap));
        for (int y : {26, 34, 42})
            p.drawLine(20, y, 44, y);
        break;
    }
    case Motif::Search:
        p.drawRoundedRect(QRectF(10, 8, 34, 44), 3, 3);
        p.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap));
        for (int y : {18, 26, 34})
            p.drawLine(16, y, 38, y);
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(light);
        p.drawEllipse(QPointF(40, 38), 11, 11);
        p.drawLine(QPointF(48, 46), QPointF(58, 56));
        break;
    case Motif::Truck:
        p.setBrush(light);
        p.drawRoundedRect(QRectF(4, 18, 34, 26), 2, 2);
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(38, 26, 20, 18), 3, 3);
        p.drawLine(QPointF(44, 26), QPointF(44, 34));
        p.setBrush(ink);
        p.drawEllipse(QPointF(16, 48), 6, 6);
        p.drawEllipse(QPointF(48, 48), 6, 6);
        break;
    case Motif::Gear: {
        p.setBrush(light);
        QPainterPath gear;
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(32, 32);
            p.rotate(i * 45);
            p.drawRoundedRect(QRectF(-5, -26, 10, 12), 2, 2);
            p.restore();
        }
        p.drawEllipse(QPointF(32, 32), 18, 18);
        p.setBrush(paper);
        p.drawEllipse(QPointF(32, 32), 7, 7);
        break;
    }
    case Motif::Chart:
        p.drawLine(8, 56, 58, 56);
        p.drawLine(8, 56, 8, 6);
        p.setBrush(accent);
        p.drawRect(QRectF(14, 36, 9, 20));
        p.setBrush(light);
        p.drawRect(QRectF(28, 20, 9, 36));
        p.setBrush(accent.darker(120));
        p.drawRect(QRectF(42, 28, 9, 28));
        break;
    case Motif::Clipboard:
        p.setBrush(light);
        p.drawRoundedRect(QRectF(12, 10, 40, 48), 4, 4);
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(24, 5, 16, 10), 3, 3);
        p.setPen(QPen(accent.darker(130), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(20, 34), QPointF(29, 43), QPointF(45, 24)}));
        break;
    case Motif::Calendar:
        p.drawRoundedRect(QRectF(8, 12, 48, 44), 4, 4);
        p.setBrush(accent);
        p.drawRect(QRectF(8, 12, 48, 12));
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(20, 6, 20, 16);
        p.drawLine(44, 6, 44, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawRect(QRectF(14 + c * 10, 28 + r * 8, 6, 5));
        break;
    case Motif::Ledger:
        p.setBrush(light);
        p.drawRoundedRect(QRectF(10, 6, 44, 52), 3, 3);
        p.setPen(QPen(ink, 2));
        for (int y = 16; y <= 48; y += 8)
            p.drawLine(16, y, 48, y);
        p.drawLine(26, 10, 26, 54);
        break;
    case Motif::People:
        p.setBrush(light);
        p.drawEllipse(QPointF(42, 20), 8, 8);
        p.drawPie(QRectF(28, 30, 28, 28), 0, 180 * 16);
        p.setBrush(accent);
        p.drawEllipse(QPointF(24, 24), 10, 10);
        p.drawPie(QRectF(6, 36, 36, 36), 0, 180 * 16);
        break;
    case Motif::Key:
        p.setBrush(light);
        p.drawEllipse(QPointF(20, 24), 13, 13);
        p.setBrush(paper);
        p.drawEllipse(QPointF(17, 21), 4, 4);
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(29, 33), QPointF(54, 58));
        p.drawLine(QPointF(46, 50), QPointF(52, 44));
        p.drawLine(QPointF(40, 44), QPointF(45, 39));
        break;
    case Motif::Database:
        p.setBrush(light);
        p.drawRect(QRectF(12, 14, 40, 36));
        p.drawEllipse(QRectF(12, 44, 40, 12));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(13.5, 14, 37, 36));
        p.setPen(QPen(ink, 2.5));
        p.drawLine(12, 14, 12, 50);
        p.drawLine(52, 14, 52, 50);
        p.setBrush(accent);
        p.drawEllipse(QRectF(12, 8, 40, 12));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(12, 26, 40, 12), 180 * 16, 180 * 16);
        break;
    case Motif::Building:
        p.setBrush(light);
        p.drawRect(QRectF(12, 10, 26, 48));
        p.drawRect(QRectF(38, 26, 16, 32));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(QRectF(17 + c * 10, 16 + r * 9, 6, 5));
        p.drawRect(QRectF(43, 32, 6, 5));
        p.drawRect(QRectF(43, 42, 6, 5));
        break;
    case Motif::Warehouse: {
        p.setBrush(light);
        QPainterPath roof;
        roof.moveTo(6, 26);
        roof.lineTo(32, 8);
        roof.lineTo(58, 26);
        roof.closeSubpath();
        p.drawPath(roof);
        p.setBrush(paper);
        p.drawRect(QRectF(10, 26, 44, 32));
        p.setBrush(accent);
        p.drawRect(QRectF(22, 36, 20, 22));
        p.setPen(QPen(paper, 2));
        p.drawLine(22, 43, 42, 43);
        p.drawLine(22, 50, 42, 50);
        break;
    }
    case Motif::Tag: {
        p.setBrush(light);
        QPainterPath tag;
        tag.moveTo(8, 30);
        tag.lineTo(30, 8);
        tag.lineTo(54, 8);
        tag.lineTo(54, 32);
        tag.lineTo(32, 54);
        tag.closeSubpath();
        p.drawPath(tag);
        p.setBrush(paper);
        p.drawEllipse(QPointF(44, 18), 4, 4);
        break;
    }
    case Motif::Box: {
        p.setBrush(light);
        const QPolygonF top({QPointF(8, 20), QPointF(32, 8), QPointF(56, 20), QPointF(32, 32)});
        p.drawPolygon(top);
        p.setBrush(accent);
        p.drawPolygon(QPolygonF({QPointF(8, 20), QPointF(32, 32), QPointF(32, 58), QPointF(8, 46)}));
        p.setBrush(accent.darker(120));
        p.drawPolygon(QPolygonF({QPointF(56, 20), QPointF(32, 32), QPointF(32, 58), QPointF(56, 46)}));
        break;
    }
    case Motif::Info:
        p.setBrush(light);
        p.drawEllipse(QPointF(32, 32), 25, 25);
        p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(32, 19));
        p.drawLine(32, 29, 32, 45);
        break;
    case Motif::Phone: {
        p.setBrush(light);
        p.drawRoundedRect(QRectF(18, 4, 28, 56), 5, 5);
        p.setBrush(paper);
        p.drawRect(QRectF(22, 10, 20, 32));
        p.setBrush(ink);
        p.drawEllipse(QPointF(32, 51), 3, 3);
        break;
    }
    case Motif::Calculator:
        p.setBrush(light);
        p.drawRoundedRect(QRectF(12, 4, 40, 56), 4, 4);
        p.setBrush(paper);
        p.drawRect(QRectF(18, 10, 28, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRoundedRect(QRectF(18 + c * 10, 28 + r * 9, 7, 6), 1, 1);
        break;
    case Motif::Help:
        p.setBrush(light);
        p.drawEllipse(QPointF(32, 32), 25, 25);
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(23, 15, 18, 16), 0, 200 * 16);
        p.drawArc(QRectF(23, 15, 18, 16), -90 * 16, 90 * 16);
        p.drawLine(QPointF(32, 31), QPointF(32, 37));
        p.drawPoint(QPointF(32, 46));
        break;
    case Motif::Book:
        p.setBrush(light);
        p.drawRoundedRect(QRectF(8, 10, 24, 44), 2, 2);
        p.drawRoundedRect(QRectF(32, 10, 24, 44), 2, 2);
        p.setPen(QPen(accent, 2));
        for (int y : {20, 28, 36})
            p.drawLine(13, y, 27, y), p.drawLine(37, y, 51, y);
        break;
    case Motif::Exit:
        p.setBrush(light);
        p.drawRect(QRectF(10, 8, 28, 48));
        p.setPen(QPen(accent.darker(130), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(28, 32, 56, 32);
        p.drawPolyline(QPolygonF({QPointF(48, 24), QPointF(56, 32), QPointF(48, 40)}));
        break;
    case Motif::Alarm: {
        p.setBrush(QColor(255, 213, 79));
        QPainterPath bell;
        bell.moveTo(32, 6);
        bell.lineTo(58, 54);
        bell.lineTo(6, 54);
        bell.closeSubpath();
        p.drawPath(bell);
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(32, 22, 32, 38);
        p.drawPoint(QPointF(32, 46));
        break;
    }
    }
}

void drawBadge(QPainter& p, Badge badge)
{
    if (badge == Badge::None)
        return;
    const QColor colour = badge == Badge::Out || badge == Badge::Minus   ? QColor(214, 84, 56)
                          : badge == Badge::Back || badge == Badge::Swap ? QColor(230, 145, 30)
                                                                         : QColor(46, 160, 90);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(colour);
    p.drawEllipse(QPointF(50, 50), 12, 12);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (badge) {
    case Badge::In:
    case Badge::Down:
        p.drawLine(50, 43, 50, 57);
        p.drawPolyline(QPolygonF({QPointF(45, 52), QPointF(50, 57), QPointF(55, 52)}));
        break;
    case Badge::Out:
    case Badge::Up:
        p.drawLine(50, 43, 50, 57);
        p.drawPolyline(QPolygonF({QPointF(45, 48), QPointF(50, 43), QPointF(55, 48)}));
        break;
    case Badge::Swap:
        p.drawLine(44, 47, 56, 47);
        p.drawLine(44, 53, 56, 53);
        p.drawPolyline(QPolygonF({QPointF(53, 44), QPointF(56, 47), QPointF(53, 50)}));
        p.drawPolyline(QPolygonF({QPointF(47, 50), QPointF(44, 53), QPointF(47, 56)}));
        break;
    case Badge::Back:
        p.drawArc(QRectF(44, 44, 12, 12), 90 * 16, -270 * 16);
        p.drawPolyline(QPolygonF({QPointF(47, 41), QPointF(50, 44), QPointF(47, 47)}));
        break;
    case Badge::Plus:
        p.drawLine(44, 50, 56, 50);
        p.drawLine(50, 44, 50, 56);
        break;
    case Badge::Minus:
        p.drawLine(44, 50, 56, 50);
        break;
    case Badge::None:
        break;
    }
}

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
    return accents.value(panel, QColor(46, 125, 196));
}

QPixmap CommandPicture(const QString& caption, const QColor& accent, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    const Look look = looks().value(caption, Look{Motif::Document});
    drawMotif(p, look.motif, accent);
    drawBadge(p, look.badge);
    return pixmap;
}

QIcon CommandIcon(const QString& caption, const QColor& accent)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(CommandPicture(caption, accent, size));
    return icon;
}

QString CalligraphyFamily() { return firstAvailable({u"AR PL UKai CN"_s, u"AR PL UKai TW"_s}, SongFamily()); }

QString SongFamily() { return firstAvailable({u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s}, QString()); }

QPixmap BannerPicture(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, 0);
    sky.setColorAt(0, QColor(22, 62, 112));
    sky.setColorAt(0.6, QColor(38, 104, 170));
    sky.setColorAt(1, QColor(120, 170, 215));
    p.fillRect(pixmap.rect(), sky);
    // Rows of stacked boxes along the right edge.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int i = 0; i < 9; ++i) {
        const int x = width - 40 - i * 34;
        for (int row = 0; row < 1 + (i % 3); ++row) {
            p.setBrush(QColor(255, 255, 255, 25 + row * 10));
            p.drawRect(x, height - 16 - row * 16, 30, 14);
        }
    }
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

QPixmap StartPicture(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, height);
    back.setColorAt(0, QColor(250, 252, 255));
    back.setColorAt(1, QColor(222, 233, 246));
    p.fillRect(pixmap.rect(), back);
    const int icon = 150;
    p.drawPixmap((width - icon) / 2, height / 2 - icon + 10, CommandPicture(u"仓库设置"_s, QColor(46, 125, 196), icon));
    QFont title(CalligraphyFamily());
    title.setPixelSize(40);
    p.setFont(title);
    p.setPen(QColor(31, 79, 134));
    p.drawText(QRect(0, height / 2 + 20, width, 56), Qt::AlignCenter, u"欢迎使用 Kestrova 仓库管理系统"_s);
    QFont note(SongFamily());
    note.setPixelSize(14);
    p.setFont(note);
    p.setPen(QColor(90, 110, 140));
    p.drawText(QRect(0, height / 2 + 80, width, 24), Qt::AlignCenter, u"请在左侧选择功能分类，然后点击功能按钮"_s);
    return pixmap;
}

}  // namespace kestrova
