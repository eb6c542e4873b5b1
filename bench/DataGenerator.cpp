/*
 * Invents a warehouse business from a seed and posts years of notes about it. MakeMasterData draws
 * the goods, warehouses and partners, and WriteMasterData stores them in one transaction.
 * NoteMaker plans one note at a time against its own picture of the stock; posted() must follow
 * each saved note, in the same order, or later plans rest on stale quantities. Generate joins
 * these steps, walking the calendar and saving through NotePoster. Chance comes from Random alone,
 * so a seed repeats its data only while the draws keep their order: adding or moving one changes
 * what follows it.
 */
#include "DataGenerator.h"

#include "values/Clock.h"
#include "values/Rounding.h"
#include "store/SchemaManager.h"
#include "values/StoredDate.h"
#include "store/Transaction.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <set>

using namespace Qt::StringLiterals;

namespace kestrova::bench {

// ---------------------------------------------------------------- Random

std::uint64_t Random::next()
{
    // The state moves on by a fixed odd number, so it passes through all 2^64 values before it
    // repeats. The lines below only scramble the value returned, not the state. Unsigned
    // arithmetic wraps by definition, and the sequence relies on that.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so a list of one entry does
// not advance the sequence.
int Random::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

// Both ends are included: between(1, 3) is 1 + below(3), which gives 1, 2 or 3. When `high` is
// below `low` the result is `low`.
int Random::between(int low, int high) { return low + below(high - low + 1); }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The result
// can be 0 but never 1, and usualLineCount counts on that for its upper limit.
double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Random::between(double low, double high) { return low + (high - low) * unit(); }

// ---------------------------------------------------------------- master data

namespace {

// The recipe for one category: MakeMasterData pairs each entry of `bases` with each of `packings`,
// then draws a price and a brand for every pair it keeps.
struct CategoryPlan {
    const char* name;
    // Position in warehousePlans(), counted from 0 and used as an index without a check.
    int warehouse;
    // Must be above zero: the base price is a power of highPrice / lowPrice.
    double lowPrice;
    double highPrice;
    std::vector<std::pair<const char*, const char*>> bases;  // name, unit
    std::vector<const char*> packings;
    // Needs at least one entry, because an item takes one by a drawn index.
    std::vector<const char*> brands;
};

// The position in this list is the category's identity: it gives the three-digit code that starts
// its item codes and the index kept in Item::category. An entry put in the middle renumbers those
// after it and shifts their random draws.
const std::vector<CategoryPlan>& categoryPlans()
{
    static const std::vector<CategoryPlan> plans{
        {"五金件", 1, 0.05, 5,
         {{"六角螺栓", "个"}, {"内六角螺钉", "个"}, {"平垫圈", "个"}, {"弹簧垫圈", "个"}, {"六角螺母", "个"},
          {"自攻螺钉", "盒"}, {"膨胀螺栓", "套"}, {"抽芯铆钉", "盒"}},
         {"M4×10", "M5×12", "M6×16", "M6×20", "M8×20", "M8×30", "M8×40", "M10×30", "M10×50", "M12×40", "M12×60",
          "M14×50", "M16×60", "M16×80", "M20×80"},
         {"晋亿", "东明", "上标"}},
        {"工具", 1, 5, 800,
         {{"活动扳手", "把"}, {"梅花扳手", "把"}, {"十字螺丝刀", "把"}, {"钢丝钳", "把"}, {"尖嘴钳", "把"},
          {"羊角锤", "把"}, {"钢卷尺", "把"}, {"游标卡尺", "把"}, {"手电钻", "台"}, {"角磨机", "台"}},
         {"6寸", "8寸", "10寸", "12寸", "3m", "5m", "150mm", "200mm", "300mm", "13mm", "100型"},
         {"世达", "长城精工", "史丹利", "得力"}},
        {"电线电缆", 2, 1, 60,
         {{"铜芯电线", "米"}, {"护套线", "米"}, {"电力电缆", "米"}, {"控制电缆", "米"}, {"超五类网线", "箱"},
          {"屏蔽线", "米"}, {"橡套电缆", "米"}},
         {"BV1.5", "BV2.5", "BV4", "BV6", "BV10", "RVV2×1.0", "RVV3×1.5", "RVV3×2.5", "RVV4×4", "YJV3×16",
          "YJV3×25+1×16", "KVV4×1.5", "KVV7×1.5", "RVVP2×0.75", "YC3×4"},
         {"远东", "金龙羽", "熊猫"}},
        {"电气元件", 2, 8, 3000,
         {{"小型断路器", "个"}, {"交流接触器", "个"}, {"热继电器", "个"}, {"中间继电器", "个"}, {"按钮开关", "个"},
          {"信号指示灯", "个"}, {"熔断器", "个"}, {"漏电保护器", "个"}, {"变频器", "台"}, {"开关电源", "台"}},
         {"1P-16A", "2P-32A", "3P-63A", "3P-100A", "220V", "380V", "24VDC", "0.75kW", "2.2kW", "7.5kW", "22mm"},
         {"正泰", "德力西", "施耐德", "天正"}},
        {"轴承", 6, 5, 600,
         {{"深沟球轴承", "套"}, {"圆锥滚子轴承", "套"}, {"推力球轴承", "套"}, {"调心滚子轴承", "套"},
          {"滚针轴承", "套"}, {"带座轴承", "套"}, {"角接触球轴承", "套"}},
         {"6202", "6204-2RS", "6205-ZZ", "6206", "6208", "6210", "6305", "6308", "30206", "30208", "51105", "22210",
          "UCP205", "NA4905", "7205B"},
         {"哈轴", "瓦轴", "人本", "洛轴"}},
        {"密封件", 6, 0.5, 300,
         {{"O型圈", "个"}, {"骨架油封", "个"}, {"机械密封", "套"}, {"密封垫片", "片"}, {"盘根", "千克"},
          {"密封胶", "支"}},
         {"10×2", "20×2.5", "30×3.1", "50×3.5", "25×40×7", "35×52×8", "45×62×8", "55×80×10", "DN25", "DN50",
          "DN80", "DN100", "6×6", "8×8", "10×10", "50ml", "250ml"},
         {"耐克森", "恩封", "西德"}},
        {"管件阀门", 7, 2, 1500,
         {{"铜球阀", "个"}, {"铸铁闸阀", "个"}, {"截止阀", "个"}, {"止回阀", "个"}, {"蝶阀", "个"},
          {"90度弯头", "个"}, {"等径三通", "个"}, {"平焊法兰", "片"}, {"镀锌钢管", "米"}, {"不锈钢管", "米"}},
         {"DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80", "DN100", "DN150"},
         {"埃美柯", "沪工", "中核科技"}},
        {"化工原料", 3, 5, 900,
         {{"工业酒精", "桶"}, {"丙酮", "桶"}, {"抗磨液压油", "桶"}, {"工业齿轮油", "桶"}, {"锂基润滑脂", "千克"},
          {"乳化切削液", "千克"}, {"防锈油", "千克"}, {"香蕉水", "千克"}},
         {"1L", "4L", "18L", "200L", "0.8kg", "15kg", "16kg", "170kg", "46#", "68#", "150#", "220#", "3#", "95%"},
         {"长城", "美孚", "统一"}},
        {"油漆涂料", 3, 10, 600,
         {{"醇酸调和漆", "桶"}, {"环氧富锌底漆", "桶"}, {"红丹防锈漆", "桶"}, {"聚氨酯面漆", "桶"},
          {"银粉漆", "桶"}, {"固化剂", "千克"}, {"稀释剂", "千克"}},
         {"白色", "黑色", "灰色", "中黄", "大红", "天蓝", "苹果绿", "铁红", "3kg", "15kg", "20kg", "4L", "18L",
          "快干型", "户外型"},
         {"立邦", "三棵树", "嘉宝莉"}},
        {"劳保用品", 4, 1, 300,
         {{"帆布手套", "双"}, {"丁腈手套", "双"}, {"安全帽", "顶"}, {"防护眼镜", "副"}, {"工作服", "套"},
          {"劳保鞋", "双"}, {"防尘口罩", "个"}, {"防噪耳塞", "副"}, {"安全带", "条"}},
         {"均码", "S号", "M号", "L号", "XL号", "XXL号", "39码", "40码", "41码", "42码", "43码", "夏季", "冬季"},
         {"霍尼韦尔", "3M", "代尔塔"}},
        {"办公用品", 5, 0.5, 400,
         {{"复印纸", "包"}, {"中性笔", "支"}, {"文件夹", "个"}, {"订书机", "个"}, {"笔记本", "本"},
          {"硒鼓", "个"}, {"计算器", "个"}, {"档案盒", "个"}},
         {"A4 70g", "A4 80g", "A3 80g", "0.5mm黑色", "0.5mm红色", "0.7mm蓝色", "16K", "32K", "12号", "24/6",
          "标准型", "加厚型", "蓝色"},
         {"得力", "晨光", "齐心"}},
        {"包装材料", 5, 0.2, 120,
         {{"五层瓦楞纸箱", "个"}, {"编织袋", "条"}, {"缠绕膜", "卷"}, {"打包带", "卷"}, {"气泡膜", "卷"},
          {"木托盘", "个"}, {"封箱胶带", "卷"}, {"珍珠棉", "张"}},
         {"300×200×200", "400×300×300", "500×400×400", "600×400×400", "50×80cm", "60×100cm", "50cm×2.5kg",
          "16mm", "19mm", "1200×1000", "1100×1100", "48mm×100m", "60mm×100m"},
         {"合兴", "永丰"}},
        {"钢材", 0, 4, 8,
         {{"圆钢", "千克"}, {"角钢", "千克"}, {"槽钢", "千克"}, {"热轧钢板", "千克"}, {"方管", "千克"},
          {"扁钢", "千克"}, {"工字钢", "千克"}, {"螺纹钢", "千克"}},
         {"Q235 Φ12", "Q235 Φ20", "45# Φ30", "45# Φ50", "40×4", "50×5", "63×6", "8#", "10#", "12#", "3mm", "6mm",
          "10mm", "20×40×2"},
         {"宝钢", "鞍钢", "首钢"}},
        {"有色金属", 0, 20, 120,
         {{"紫铜板", "千克"}, {"黄铜棒", "千克"}, {"铝板", "千克"}, {"铝型材", "千克"}, {"锡丝", "千克"},
          {"不锈钢板", "千克"}, {"紫铜排", "千克"}},
         {"T2 1mm", "T2 3mm", "H62 Φ10", "H62 Φ20", "1060 2mm", "6061 5mm", "4040", "4080", "0.8mm", "1.0mm",
          "304 1mm", "304 2mm", "316L 2mm", "3×30", "5×50"},
         {"江铜", "南山"}},
        {"电子元器件", 9, 0.02, 200,
         {{"贴片电阻", "个"}, {"电解电容", "个"}, {"整流二极管", "个"}, {"三极管", "个"}, {"集成电路", "片"},
          {"继电器模块", "个"}, {"接近开关", "个"}, {"接线端子", "个"}},
         {"10K", "4.7K", "100Ω", "1000uF/25V", "470uF/16V", "1N4007", "1N5408", "8050", "9012", "NE555", "LM358",
          "5V单路", "12V双路", "M12 NPN", "M18 PNP"},
         {"风华", "长电", "欧姆龙"}},
        {"液压气动", 7, 10, 3000,
         {{"液压油缸", "个"}, {"标准气缸", "个"}, {"电磁换向阀", "个"}, {"齿轮油泵", "台"}, {"PU气管", "米"},
          {"快插接头", "个"}, {"耐震压力表", "个"}, {"减压阀", "个"}},
         {"40×100", "50×200", "63×150", "4V210-08", "4V310-10", "CB-B16", "CB-B25", "8×5", "10×6.5", "12×8",
          "0-1.6MPa", "0-25MPa", "1/4", "3/8"},
         {"亚德客", "榆次", "派克"}},
        {"传动件", 8, 5, 5000,
         {{"三角带", "条"}, {"同步带", "条"}, {"滚子链条", "条"}, {"链轮", "个"}, {"直齿轮", "个"},
          {"梅花联轴器", "个"}, {"蜗轮减速机", "台"}, {"皮带轮", "个"}},
         {"A-1000", "B-1524", "C-2500", "5M-450", "8M-1200", "08A", "10A", "12A", "16A", "M2 Z40", "M3 Z30", "D30",
          "D55", "RV63 速比20"},
         {"三维", "盖茨", "杭齿"}},
        {"清洁用品", 4, 1, 80,
         {{"拖把", "把"}, {"扫帚", "把"}, {"垃圾袋", "包"}, {"洗洁精", "瓶"}, {"抹布", "条"}, {"消毒液", "瓶"},
          {"洗手液", "瓶"}},
         {"小号", "中号", "大号", "加厚", "棉质", "超细纤维", "500ml", "1L", "2.5L", "5L", "60×80", "80×100",
          "100×120", "蓝色", "黄色"},
         {"妙洁", "威猛"}},
        {"焊接材料", 9, 2, 800,
         {{"碳钢焊条", "千克"}, {"不锈钢焊条", "千克"}, {"气保焊丝", "千克"}, {"氩弧焊丝", "千克"},
          {"铈钨极", "根"}, {"割嘴", "个"}, {"二保焊枪", "把"}},
         {"J422 Φ2.5", "J422 Φ3.2", "J507 Φ4.0", "A102 Φ3.2", "ER50-6 Φ1.0", "ER50-6 Φ1.2", "ER308 Φ2.0", "Φ1.6",
          "Φ2.4", "Φ3.2", "G01-30 1#", "G01-100 2#", "350A", "500A", "15kg", "20kg"},
         {"大西洋", "金桥", "天泰"}},
        {"备品备件", 8, 2, 8000,
         {{"三相异步电机", "台"}, {"离心水泵", "台"}, {"轴流风机", "台"}, {"液压滤芯", "个"}, {"空气滤芯", "个"},
          {"保险丝", "个"}, {"电机碳刷", "个"}, {"树脂砂轮片", "片"}},
         {"0.75kW", "1.5kW", "2.2kW", "4kW", "5.5kW", "11kW", "10μm", "20μm", "250A", "5A", "10×16×32", "100×16",
          "125×22", "350×3×25"},
         {"大洋", "南方泵业", "德东"}},
    };
    return plans;
}

struct WarehousePlan {
    const char* name;
    const char* shortName;
    const char* trade;  // what its suppliers sell
};

// CategoryPlan::warehouse points into this list by position, and the codes "01" to "10" follow the
// same order. The category plans give each of these ten warehouses two categories, and suppliers
// are dealt out over them in turn.
const std::vector<WarehousePlan>& warehousePlans()
{
    static const std::vector<WarehousePlan> plans{
        {"原材料仓库", "原材料", "金属材料"}, {"五金仓库", "五金", "五金"},     {"电气仓库", "电气", "电气"},
        {"化工仓库", "化工", "化工"},         {"劳保仓库", "劳保", "劳保用品"}, {"综合仓库", "综合", "办公用品"},
        {"备件仓库", "备件", "轴承"},         {"管阀仓库", "管阀", "阀门"},     {"机电仓库", "机电", "机电设备"},
        {"辅料仓库", "辅料", "焊接材料"},
    };
    return plans;
}

// The first names also serve as warehouse keepers, one per warehouse, so this list must not become
// shorter than warehousePlans().
const QStringList& handlerNames()
{
    static const QStringList names{u"张伟"_s, u"王芳"_s, u"李娜"_s, u"刘洋"_s, u"陈静"_s,
                                   u"杨磊"_s, u"赵敏"_s, u"黄勇"_s, u"周杰"_s, u"吴霞"_s,
                                   u"徐斌"_s, u"孙丽"_s, u"马超"_s, u"朱琳"_s, u"胡军"_s};
    return names;
}

const QStringList& contactNames()
{
    static const QStringList names{u"林海"_s,   u"郭芳"_s,   u"何伟"_s, u"罗娟"_s, u"梁志强"_s, u"宋雪"_s,
                                   u"谢东"_s,   u"韩梅"_s,   u"唐亮"_s, u"冯霞"_s, u"于洪"_s,   u"董军"_s,
                                   u"萧红"_s,   u"程刚"_s,   u"曹阳"_s, u"袁丽"_s, u"邓建华"_s, u"许峰"_s};
    return names;
}

const QStringList& departmentNames()
{
    static const QStringList names{u"生产一车间"_s, u"生产二车间"_s, u"装配车间"_s, u"机加工车间"_s, u"包装车间"_s,
                                   u"动力车间"_s,   u"设备维修部"_s, u"质检部"_s,   u"采购部"_s,     u"销售部"_s,
                                   u"行政部"_s,     u"财务部"_s,     u"仓储部"_s,   u"研发中心"_s,   u"技术部"_s,
                                   u"工程部"_s,     u"基建办"_s,     u"物流部"_s,   u"后勤部"_s,     u"安保部"_s};
    return names;
}

struct Region {
    const char* name;
    const char* areaCode;
};

// A supplier's name starts with the region and its telephone numbers with the matching area code,
// so the two fields of an entry belong together. MakeMasterData takes the first two characters of
// the supplier's name as the town for the address, which works because these names all have two
// characters.
const std::vector<Region>& regions()
{
    static const std::vector<Region> list{
        {"上海", "021"},  {"苏州", "0512"}, {"无锡", "0510"}, {"宁波", "0574"}, {"温州", "0577"},
        {"杭州", "0571"}, {"天津", "022"},  {"济南", "0531"}, {"青岛", "0532"}, {"广州", "020"},
        {"佛山", "0757"}, {"东莞", "0769"}, {"武汉", "027"},  {"成都", "028"},  {"沈阳", "024"},
    };
    return list;
}

// With 15 regions, 18 words make 270 possible names for each trade. The search for an unused
// supplier name depends on there being far more of them than suppliers.
const QStringList& firmWords()
{
    static const QStringList words{u"恒达"_s, u"宏远"_s, u"鑫源"_s, u"华鑫"_s, u"永盛"_s, u"金泰"_s,
                                   u"瑞丰"_s, u"通达"_s, u"顺发"_s, u"博远"_s, u"联创"_s, u"信和"_s,
                                   u"宝丰"_s, u"汇通"_s, u"天成"_s, u"昌隆"_s, u"兴业"_s, u"泰和"_s};
    return words;
}

// Summary phrases (帐务摘要) by the kind of note that uses them.
const QStringList& summariesFor(NoteKind kind)
{
    // The lists are static, so the references returned stay valid. None may be empty: some callers
    // take first() without looking.
    static const QStringList in{u"采购入库"_s, u"补货入库"_s, u"零星采购"_s};
    static const QStringList out{u"生产领料"_s, u"维修领用"_s, u"办公领用"_s};
    static const QStringList transfer{u"仓库调拨"_s};
    static const QStringList toSupplier{u"退回供应商"_s, u"质量退货"_s};
    static const QStringList toStock{u"车间退料"_s};
    static const QStringList take{u"月末盘点"_s};
    switch (kind) {
    case NoteKind::StockIn:
        return in;
    case NoteKind::StockOut:
        return out;
    case NoteKind::Transfer:
        return transfer;
    case NoteKind::ReturnToSupplier:
        return toSupplier;
    case NoteKind::ReturnToStock:
        return toStock;
    // Both kinds of stock-take, profit and loss, end up here and share one phrase.
    default:
        return take;
    }
}

// Names the profit kind only, because the loss kind has the same phrase and would add it a second
// time. WriteMasterData makes one row per phrase, and Generate later updates these rows by their
// text.
QStringList allSummaries()
{
    QStringList all;
    for (NoteKind kind : {NoteKind::StockIn, NoteKind::StockOut, NoteKind::Transfer, NoteKind::ReturnToSupplier,
                          NoteKind::ReturnToStock, NoteKind::StockTakeProfit})
        all << summariesFor(kind);
    return all;
}

// Returns text, so leading zeros survive.
QString digits(Random& random, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + random.below(10));
    return text;
}

// padded(7, 3) gives "007". A number wider than `width` is not cut: padded(12345, 4) stays
// "12345".
QString padded(int number, int width) { return QString::number(number).rightJustified(width, u'0'); }

// A 13-digit EAN code of the Chinese range, with its check digit.
QString barcode(Random& random)
{
    const QString body = u"69"_s + digits(random, 10);
    // Digits at even positions count once and those at odd positions three times. For 690123456789
    // the sum is 128, so the check digit is 10 - 8 = 2. The outer remainder turns a 10 into 0 when
    // the sum ends in 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (body.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    return body + QChar(u'0' + (10 - sum % 10) % 10);
}

// Goods sold by the kilogram or the metre may have fractions; the rest are counted in whole
// pieces, which the quantity methods of NoteMaker respect.
bool weighedOrMeasured(const QString& unit) { return unit == u"千克"_s || unit == u"米"_s; }

}  // namespace

// Builds everything in memory from one random sequence. Warehouses come first because categories
// refer to them by index. Items are appended category by category, and NoteMaker::itemFor depends
// on that grouping to find a category's items without a search.
MasterData MakeMasterData(std::uint64_t seed)
{
    Random random(seed);
    MasterData m;
    m.handlers = handlerNames();
    m.approvers = QStringList{u"郑国强"_s, u"何建平"_s, u"高永红"_s};

    const auto& whPlans = warehousePlans();
    for (size_t w = 0; w < whPlans.size(); ++w) {
        Warehouse wh;
        wh.code = padded(static_cast<int>(w) + 1, 2);
        wh.name = QString::fromUtf8(whPlans[w].name);
        wh.shortName = QString::fromUtf8(whPlans[w].shortName);
        wh.keeper = m.handlers.at(static_cast<qsizetype>(w));
        m.warehouses.push_back(wh);
    }

    // Remembers the maker invented for a brand. A brand that occurs in two categories keeps the
    // same maker, and no region is drawn the second time.
    QHash<QString, QString> makers;
    const auto& plans = categoryPlans();
    for (size_t c = 0; c < plans.size(); ++c) {
        const CategoryPlan& plan = plans[c];
        Category category;
        category.code = padded(static_cast<int>(c) + 1, 3);
        category.name = QString::fromUtf8(plan.name);
        category.warehouse = m.warehouses[static_cast<size_t>(plan.warehouse)].name;
        m.warehouses[static_cast<size_t>(plan.warehouse)].categories.push_back(static_cast<int>(c));

        // Base prices per item name; each size or model (规格) varies around it.
        std::vector<double> basePrice;
        // Spreads prices evenly over orders of magnitude rather than over the plain range. Between
        // 0.05 and 5, a draw of 0.5 gives 0.05 × 100^0.5 = 0.5, so half of the names start below
        // 0.5, where an even spread would put the middle near 2.5.
        for (size_t b = 0; b < plan.bases.size(); ++b)
            basePrice.push_back(plan.lowPrice * std::pow(plan.highPrice / plan.lowPrice, random.unit()));
        std::vector<std::pair<int, int>> combinations;
        for (size_t b = 0; b < plan.bases.size(); ++b)
            for (size_t s = 0; s < plan.packings.size(); ++s)
                combinations.emplace_back(static_cast<int>(b), static_cast<int>(s));
        // A full shuffle, so that the cut to 100 below keeps a random choice of pairs and not just
        // those of the first names. The first plan has 8 names × 15 sizes = 120 pairs, of which 20
        // are dropped.
        for (size_t i = combinations.size(); i > 1; --i)
            std::swap(combinations[i - 1], combinations[static_cast<size_t>(random.below(static_cast<int>(i)))]);
        combinations.resize(std::min<size_t>(combinations.size(), 100));
        // Back in order of name and size, so the sizes of one article get neighbouring codes.
        std::sort(combinations.begin(), combinations.end());

        for (const auto& [b, s] : combinations) {
            Item item;
            // Counted before the code is made, so codes start at 1: the first item of the first
            // category is "0010001". The final count is therefore also the last number given out.
            category.items += 1;
            item.code = category.code + padded(category.items, 4);
            item.name = QString::fromUtf8(plan.bases[static_cast<size_t>(b)].first);
            item.unit = QString::fromUtf8(plan.bases[static_cast<size_t>(b)].second);
            item.packing = QString::fromUtf8(plan.packings[static_cast<size_t>(s)]);
            item.brand = QString::fromUtf8(plan.brands[static_cast<size_t>(random.below(static_cast<int>(plan.brands.size())))]);
            if (!makers.contains(item.brand))
                makers.insert(item.brand, QString::fromUtf8(random.pick(regions()).name) + item.brand +
                                              u"实业有限公司"_s);
            item.maker = makers.value(item.brand);
            item.category = static_cast<int>(c);
            item.warehouse = plan.warehouse;
            // Bins run from zone A to C and shelf 01 to 03. WriteMasterData creates the same nine
            // for each warehouse; change both together, or items will name bins that do not exist.
            item.bin = u"%1区%2架"_s.arg(QChar(u'A' + random.below(3))).arg(padded(random.between(1, 3), 2));
            item.barcode = barcode(random);
            item.wholeUnits = !weighedOrMeasured(item.unit);
            const double price = basePrice[static_cast<size_t>(b)] * random.between(0.7, 1.5);
            // The floor of 0.01 keeps the price above zero, and the batch size below divides by
            // it.
            item.purchasePrice = RoundTo(std::max(price, 0.01), -2);
            item.salePrice = RoundTo(item.purchasePrice * random.between(1.15, 1.45), -2);
            item.factoryPrice = RoundTo(item.purchasePrice * random.between(0.85, 0.95), -2);
            // Cheap goods come by the hundred, dear ones one or two at a time.
            const double batch = std::clamp(3000.0 / item.purchasePrice, 1.0, 1000.0);
            // The batch is 3,000 divided by the price, held between 1 and 1,000: a price of 40
            // gives 75, a price of 0.5 gives 1,000 instead of 6,000, and a price of 8,000 gives 1.
            // Quantities and stock limits are all scaled from it.
            item.usualBatch = item.wholeUnits ? std::round(batch) : RoundTo(batch, -1);
            m.items.push_back(item);
        }
        m.categories.push_back(category);
    }

    // Lists a brand once, at its first appearance, even when several categories use it.
    for (const Item& item : m.items)
        if (!m.brands.contains(item.brand))
            m.brands << item.brand;

    std::set<QString> taken;
    for (int i = 0; i < 30; ++i) {
        // Deals the 30 suppliers out in turn, three to each of the ten warehouses, and the name
        // below takes its trade from that warehouse.
        const int warehouse = i % static_cast<int>(whPlans.size());
        Partner p;
        QString word;
        const Region* region = nullptr;
        // Draws again until the name is new; the insertion into `taken` is both the test and the
        // record. A note's header names its partner by this text, so two suppliers of one name
        // could not be told apart there.
        do {
            word = firmWords().at(random.below(static_cast<int>(firmWords().size())));
            region = &random.pick(regions());
            p.name = QString::fromUtf8(region->name) + word +
                     QString::fromUtf8(whPlans[static_cast<size_t>(warehouse)].trade) + u"有限公司"_s;
        } while (!taken.insert(p.name).second);
        p.code = padded(i + 1, 3);
        p.shortName = word + QString::fromUtf8(whPlans[static_cast<size_t>(warehouse)].trade).left(2);
        p.contact = contactNames().at(random.below(static_cast<int>(contactNames().size())));
        p.address = p.name.left(2) + u"市工业园区"_s + QString::number(random.between(1, 300)) + u"号"_s;
        const QString area = QString::fromUtf8(region->areaCode);
        // The first digit is drawn from 2 to 8 and seven more follow, so the local number has
        // eight digits and never starts with 0.
        p.phone = area + u"-"_s + QString::number(random.between(2, 8)) + digits(random, 7);
        p.fax = area + u"-"_s + QString::number(random.between(2, 8)) + digits(random, 7);
        p.account = u"6222"_s + digits(random, 15);
        p.warehouse = warehouse;
        m.suppliers.push_back(p);
    }

    // Departments use the same type as suppliers, but their fax and account are left unset. They
    // are numbered from "001" as well.
    for (int i = 0; i < departmentNames().size(); ++i) {
        Partner p;
        p.code = padded(i + 1, 3);
        p.name = departmentNames().at(i);
        p.shortName = p.name;
        p.contact = m.handlers.at(random.below(static_cast<int>(m.handlers.size())));
        p.address = u"厂区%1号楼"_s.arg(random.between(1, 12));
        p.phone = u"分机"_s + digits(random, 4);
        m.departments.push_back(p);
    }
    return m;
}

// Inserts everything under one transaction. The first failing insert returns its status at once,
// and commit is reached only when every row went in. The tables must exist already.
Status WriteMasterData(Database& db, const MasterData& m)
{
    WriteTransaction tx(db);
    if (Status s = tx.begin(); !s)
        return s;

    // The last number stored for a category equals its item count, because codes run from 1
    // without gaps.
    for (const Category& c : m.categories)
        if (Status s = db.insert(u"物品类别"_s, {{u"物品分类编号"_s, c.code},
                                                 {u"物品类别"_s, c.name},
                                                 {u"最后编号"_s, padded(c.items, 4)},
                                                 {u"所在仓库"_s, c.warehouse}});
            !s)
            return s;

    for (const QString& brand : m.brands)
        if (Status s = db.insert(u"物品品牌"_s, {{u"品牌名称"_s, brand}}); !s)
            return s;

    for (const Warehouse& w : m.warehouses) {
        // Collects the names of the warehouse's categories for the text that describes its use.
        QStringList stored;
        for (int c : w.categories)
            stored << m.categories[static_cast<size_t>(c)].name;
        if (Status s = db.insert(u"仓库信息表"_s, {{u"仓库编号"_s, w.code},
                                                   {u"仓库名称"_s, w.name},
                                                   {u"简称"_s, w.shortName},
                                                   {u"仓库地址"_s, u"厂区%1号库房"_s.arg(w.code.toInt())},
                                                   {u"仓库用途"_s, u"存放"_s + stored.join(u"、"_s)},
                                                   {u"仓管员"_s, w.keeper}});
            !s)
            return s;
        // Creates all nine zone and shelf pairs, so every bin drawn for an item has its row here.
        for (QChar zone : {u'A', u'B', u'C'})
            for (int shelf = 1; shelf <= 3; ++shelf)
                if (Status s = db.insert(u"仓位信息表"_s,
                                         {{u"仓位名称"_s, u"%1区%2架"_s.arg(zone).arg(padded(shelf, 2))},
                                          {u"仓库编号"_s, w.code},
                                          {u"仓库名称"_s, w.name},
                                          {u"位置描述"_s, u"%1区第%2排货架"_s.arg(zone).arg(shelf)}});
                    !s)
                    return s;
    }

    for (const Item& i : m.items) {
        // A rough weight: dearer pieces are mostly heavier ones.
        const double weight = i.unit == u"千克"_s ? 1.0 : RoundTo(i.purchasePrice / 40.0 + 0.05, -3);
        // The limits follow from the usual batch: a batch of 100 gives a maximum of 400, a minimum
        // of 50 and a safety stock of 100. Category and default warehouse are stored by name,
        // looked up through the indexes kept in the item.
        if (Status s = db.insert(u"物品资料表"_s,
                                 {{u"物品编号"_s, i.code},
                                  {u"物品名称"_s, i.name},
                                  {u"物品规格"_s, i.packing},
                                  {u"物品类别"_s, m.categories[static_cast<size_t>(i.category)].name},
                                  {u"物品单位"_s, i.unit},
                                  {u"物品品牌"_s, i.brand},
                                  {u"生产商"_s, i.maker},
                                  {u"物品重量kg"_s, weight},
                                  {u"替换号码"_s, QString()},
                                  {u"物品厂价"_s, i.factoryPrice},
                                  {u"参考进货价"_s, i.purchasePrice},
                                  {u"参考销售价"_s, i.salePrice},
                                  {u"默认仓库"_s, m.warehouses[static_cast<size_t>(i.warehouse)].name},
                                  {u"默认仓位"_s, i.bin},
                                  {u"条形码"_s, i.barcode},
                                  {u"备注"_s, QString()},
                                  {u"最高库存限额"_s, RoundTo(i.usualBatch * 4, -2)},
                                  {u"最低库存限额"_s, RoundTo(i.usualBatch * 0.5, -2)},
                                  {u"安全库存数量"_s, i.usualBatch},
                                  {u"类别编号"_s, m.categories[static_cast<size_t>(i.category)].code}});
            !s)
            return s;
    }

    // Suppliers and departments share one table, and `kind` tells them apart. Both lists count
    // their codes from "001", so a code alone does not identify a partner.
    const auto writePartners = [&](const std::vector<Partner>& partners, const QString& kind) -> Status {
        for (const Partner& p : partners)
            if (Status s = db.insert(u"部门信息"_s, {{u"单位编号"_s, p.code},
                                                     {u"单位名称"_s, p.name},
                                                     {u"单位地址"_s, p.address},
                                                     {u"单位电话"_s, p.phone},
                                                     {u"单位传真"_s, p.fax},
                                                     {u"单位帐号"_s, p.account},
                                                     {u"联系人"_s, p.contact},
                                                     {u"简称"_s, p.shortName},
                                                     {u"类别"_s, kind},
                                                     {u"公司备注说明"_s, QString()}});
                !s)
                return s;
        return Status::success();
    };
    if (Status s = writePartners(m.suppliers, u"供应商"_s); !s)
        return s;
    if (Status s = writePartners(m.departments, u"内部部门"_s); !s)
        return s;

    // The use counts start at 0; Generate writes the real ones after the last note.
    for (const QString& phrase : allSummaries())
        if (Status s = db.insert(u"帐务摘要"_s, {{u"帐务摘要"_s, phrase}, {u"使用次数"_s, 0}}); !s)
            return s;

    return tx.commit();
}

// ---------------------------------------------------------------- notes

int PlannedNote::journalRows() const
{
    // Every line is written once per movement of the note's type: five lines of a type with two
    // movements make ten rows.
    return static_cast<int>(lines.size() * NoteTypeOf(kind).movements.size());
}

// Starts with empty warehouses. `stock_` has one place for each pair of warehouse and item,
// `held_` lists the items a warehouse has in stock, and `heldAt_` gives an item's position in that
// list, -1 meaning that it is not there.
NoteMaker::NoteMaker(const MasterData& master, std::uint64_t seed)
    : master_(master),
      random_(seed),
      items_(master.items.size()),
      stock_(master.warehouses.size() * master.items.size()),
      held_(master.warehouses.size()),
      heldAt_(master.warehouses.size(), std::vector<int>(master.items.size(), -1)),
      operator_(kAdministratorName)
{
}

// Sets the seconds between two saves. For 40 notes a day it is 28,800 / (1.4 × 40 + 20) = 378. The
// inner limit treats zero or negative counts as 1, and the outer one keeps at least a second
// between slots, which start() needs for its random offset.
void NoteMaker::setNotesPerDay(int notes)
{
    // Room for a busy day (1.4 times the usual) and a month-end stock-take within eight hours.
    spacing_ = std::max(1, static_cast<int>(8 * 3600 / (1.4 * std::max(notes, 1) + 20)));
}

// Squaring the draw favours short notes. A draw of 0.5 gives 1 + 5 = 6 lines, so half of the notes
// have five or fewer; the largest result is 20, because unit() stays below 1.
int NoteMaker::usualLineCount() { return 1 + static_cast<int>(20.0 * std::pow(random_.unit(), 2.0)); }

// Brings the list of held items in line with the current quantity. It must run after every change
// of stock, as posted() does, because stock-outs, transfers and stock-takes choose their goods
// from this list. Calling it without a change does nothing.
void NoteMaker::setHeld(int warehouse, int item)
{
    auto& list = held_[static_cast<size_t>(warehouse)];
    auto& at = heldAt_[static_cast<size_t>(warehouse)];
    // Remainders of 0.0005 or less count as nothing left, so rounding dust is not offered for
    // issue.
    const bool has = stock(warehouse, item).quantity > 0.0005;
    const int position = at[static_cast<size_t>(item)];
    if (has && position < 0) {
        at[static_cast<size_t>(item)] = static_cast<int>(list.size());
        list.push_back(item);
    } else if (!has && position >= 0) {
        // Removes without shifting: the last entry moves into the gap, so the cost does not grow
        // with the list. When the item is itself the last entry, its position is first rewritten
        // and then set to -1; with those two steps reversed it would still look held.
        const int last = list.back();
        list[static_cast<size_t>(position)] = last;
        at[static_cast<size_t>(last)] = position;
        list.pop_back();
        at[static_cast<size_t>(item)] = -1;
    }
}

// Cost divided by quantity, to four decimals: 10.00 for 3 pieces gives 3.3333. Without stock there
// is nothing to divide, and the reference purchase price stands in, as for goods a stock-take
// turns up. The lower limit of 0 absorbs a cost that rounding has pushed slightly negative.
double NoteMaker::averageCost(int warehouse, int item)
{
    const Stock& s = stock(warehouse, item);
    if (s.quantity <= 0)
        return master_.items[static_cast<size_t>(item)].purchasePrice;
    return std::max(0.0, RoundTo(s.cost / s.quantity, -4));
}

// Takes 0.3 to 2 times the usual batch, rounded to pieces or hundredths. The minimums keep a small
// draw from becoming a line with quantity 0.
double NoteMaker::receiptQuantity(const Item& item)
{
    const double q = item.usualBatch * random_.between(0.3, 2.0);
    return item.wholeUnits ? std::max(1.0, std::round(q)) : std::max(0.01, RoundTo(q, -2));
}

// Never returns more than `available`, which keeps the planned stock from going negative. The draw
// is 5 to 60 percent of the usual batch, smaller than a typical receipt.
double NoteMaker::issueQuantity(const Item& item, double available)
{
    double q = item.usualBatch * random_.between(0.05, 0.6);
    q = item.wholeUnits ? std::max(1.0, std::round(q)) : std::max(0.01, RoundTo(q, -2));
    // Takes everything when the rest would be under 0.01. With 2.505 on hand and a draw of 2.5,
    // the remaining 0.005 goes out too and the result is 2.505.
    if (q >= available || available - q < 0.01)
        return available;
    return q;
}

// Mostly picks from the warehouse's own categories. In 8 percent of the draws, or when the
// warehouse has no category, any item will do, so a little of everything turns up everywhere.
int NoteMaker::itemFor(int warehouse)
{
    const Warehouse& w = master_.warehouses[static_cast<size_t>(warehouse)];
    if (w.categories.empty() || random_.chance(0.08))
        return random_.below(static_cast<int>(master_.items.size()));
    // Items of a category are stored one after another.
    const int category = random_.pick(w.categories);
    // Adds up the sizes of the categories before this one. With 100 items in each, category 2
    // starts at index 200 and the result lies between 200 and 299. This holds only while
    // MakeMasterData appends items category by category.
    int first = 0;
    for (int c = 0; c < category; ++c)
        first += master_.categories[static_cast<size_t>(c)].items;
    return first + random_.below(master_.categories[static_cast<size_t>(category)].items);
}

// Returns indexes without repeats, in the order drawn. It gives up after 20 tries per item wanted,
// so a small category cannot make it loop forever, and the result may be shorter than `count`.
std::vector<int> NoteMaker::distinctItems(int warehouse, int count)
{
    std::vector<int> chosen;
    std::set<int> seen;
    for (int tries = 0; static_cast<int>(chosen.size()) < count && tries < count * 20; ++tries) {
        const int item = itemFor(warehouse);
        if (seen.insert(item).second)
            chosen.push_back(item);
    }
    return chosen;
}

std::vector<int> NoteMaker::heldItems(int warehouse, int count)
{
    // Works on a copy: `heldAt_` records positions in the real list, which the swaps below would
    // make wrong.
    std::vector<int> pool = held_[static_cast<size_t>(warehouse)];
    const size_t n = std::min(pool.size(), static_cast<size_t>(std::max(count, 0)));
    // Shuffles just the first `n` places, each swapped with itself or a later one. That is enough
    // for a random choice without repeats. Fewer items than asked for come back when the warehouse
    // holds fewer.
    for (size_t i = 0; i < n; ++i)
        std::swap(pool[i], pool[i + static_cast<size_t>(random_.below(static_cast<int>(pool.size() - i)))]);
    pool.resize(n);
    return pool;
}

// Fills one note line from the item at position `index` of the master list, not from an item code.
// The amount is rounded here, and the note's total and the stock cost are both built from these
// rounded amounts.
NoteLine NoteMaker::line(int index, double price, double quantity)
{
    const Item& item = master_.items[static_cast<size_t>(index)];
    NoteLine l;
    l.item = item.code;
    l.name = item.name;
    l.packing = item.packing;
    l.unit = item.unit;
    l.unitPrice = price;
    l.quantity = quantity;
    l.amount = RoundMoney(price * quantity);
    if (random_.chance(0.03))
        l.remark = random_.chance(0.5) ? u"急用"_s : u"按图纸要求"_s;
    l.others = {{u"品牌"_s, item.brand}, {u"物品类型"_s, master_.categories[static_cast<size_t>(item.category)].name}};
    return l;
}

// Opens a note with the header fields common to all kinds. Save times rise through the day: with a
// spacing of 378 seconds, the third note falls in the 378 seconds from 8:12:36. The time stops at
// 23:59:59, so a very full day does not spill into the next one.
PlannedNote NoteMaker::start(NoteKind kind, const QDate& day, int warehouse, const QString& partner,
                             const QString& summary)
{
    // The first note of another day starts again at the first time slot. Plan the notes of one day
    // together, since going back to an earlier day restarts its times too.
    if (day != day_) {
        day_ = day;
        notesToday_ = 0;
    }
    PlannedNote note;
    note.kind = kind;
    note.warehouse = warehouse;
    note.header.date = day;
    // A negative warehouse index means that the header names none.
    note.header.warehouse = warehouse >= 0 ? master_.warehouses[static_cast<size_t>(warehouse)].name : QString();
    note.header.partner = partner;
    note.header.summary = summary;
    note.header.handler = master_.handlers.at(random_.below(static_cast<int>(master_.handlers.size())));
    // Saved through the working day, one after another.
    note.savedAt = std::min(QDateTime(day, QTime(8, 0)).addSecs(qint64(notesToday_) * spacing_ + random_.below(spacing_)),
                            QDateTime(day, QTime(23, 59, 59)));
    ++notesToday_;
    return note;
}

// Appends the fields particular to a kind, among them the totals, so it is called after the last
// line is in place.
void NoteMaker::finish(PlannedNote& note, const NamedValues& extra)
{
    note.header.others.insert(note.header.others.end(), extra.begin(), extra.end());
}

namespace {

struct Totals {
    double quantity = 0;
    double amount = 0;
};

// Adds the amounts already rounded on the lines, so the header agrees with what the lines show.
// The rounding at the end removes the residue of adding doubles.
Totals totalsOf(const std::vector<NoteLine>& lines)
{
    Totals t;
    for (const NoteLine& l : lines) {
        t.quantity += l.quantity;
        t.amount += l.amount;
    }
    t.quantity = RoundQuantity(t.quantity);
    t.amount = RoundMoney(t.amount);
    return t;
}

}  // namespace

// Plans a receipt from a random supplier. It changes no stock: goods count as held once posted()
// has seen the note. The other planners fall back on this one when they have nothing to move,
// because a receipt needs no stock.
PlannedNote NoteMaker::stockIn(const QDate& day, int lineCount)
{
    const int supplier = random_.below(static_cast<int>(master_.suppliers.size()));
    const Partner& p = master_.suppliers[static_cast<size_t>(supplier)];
    // Suppliers mostly deliver to the warehouse of their own trade; otherwise any warehouse is
    // drawn, and that may be the same one.
    const int warehouse = random_.chance(0.85) ? p.warehouse : random_.below(static_cast<int>(master_.warehouses.size()));
    const QStringList& phrases = summariesFor(NoteKind::StockIn);
    PlannedNote note = start(NoteKind::StockIn, day, warehouse, p.name,
                             phrases.at(random_.below(static_cast<int>(phrases.size()))));
    note.partner = supplier;
    for (int item : distinctItems(warehouse, lineCount)) {
        const Item& i = master_.items[static_cast<size_t>(item)];
        // `items` runs parallel to `lines`: entry k is the master index of line k. posted() and
        // the two return planners read them together, so add to both or to neither.
        note.items.push_back(item);
        note.lines.push_back(line(item, RoundTo(i.purchasePrice * random_.between(0.95, 1.08), -2), receiptQuantity(i)));
    }
    const Totals t = totalsOf(note.lines);
    QString remark;
    if (random_.chance(0.1))
        remark = random_.chance(0.5) ? u"发票随货"_s : u"货到付款"_s;
    finish(note, {{u"入库总数量"_s, t.quantity},
                  {u"总金额"_s, t.amount},
                  {u"制单人"_s, operator_},
                  {u"审批人"_s, master_.approvers.at(random_.below(static_cast<int>(master_.approvers.size())))},
                  {u"备注"_s, remark},
                  {u"入库类型"_s, random_.chance(0.85) ? u"采购入库"_s : u"其他入库"_s}});
    return note;
}

// Plans an issue to a department. When no stocked warehouse is found it returns a stock-in
// instead, so a caller must go by the note's `kind` and not by the method called.
PlannedNote NoteMaker::stockOut(const QDate& day, int lineCount)
{
    int warehouse = random_.below(static_cast<int>(master_.warehouses.size()));
    // Tries up to ten further warehouses. Early in a run most are still empty, and the limit keeps
    // this from looping when all of them are.
    for (int tries = 0; held_[static_cast<size_t>(warehouse)].empty() && tries < 10; ++tries)
        warehouse = random_.below(static_cast<int>(master_.warehouses.size()));
    if (held_[static_cast<size_t>(warehouse)].empty())
        return stockIn(day, lineCount);

    const int department = random_.below(static_cast<int>(master_.departments.size()));
    const QStringList& phrases = summariesFor(NoteKind::StockOut);
    PlannedNote note = start(NoteKind::StockOut, day, warehouse, master_.departments[static_cast<size_t>(department)].name,
                             phrases.at(random_.below(static_cast<int>(phrases.size()))));
    note.partner = department;
    // The items are distinct, so each line can use the full quantity on hand without regard to the
    // others. Lines are valued at average cost, so an issue leaves the average of the remaining
    // goods nearly unchanged.
    for (int item : heldItems(warehouse, lineCount)) {
        const double available = stock(warehouse, item).quantity;
        note.items.push_back(item);
        note.lines.push_back(line(item, averageCost(warehouse, item),
                                  issueQuantity(master_.items[static_cast<size_t>(item)], available)));
    }
    const Totals t = totalsOf(note.lines);
    static const QStringList uses{u"生产使用"_s, u"设备维修"_s, u"日常消耗"_s, u"工程项目"_s};
    finish(note, {{u"出库总数量"_s, t.quantity},
                  {u"制单人"_s, operator_},
                  {u"总金额"_s, t.amount},
                  {u"审核人"_s, master_.approvers.at(random_.below(static_cast<int>(master_.approvers.size())))},
                  {u"出库用途"_s, uses.at(random_.below(static_cast<int>(uses.size())))},
                  {u"出库类型"_s, random_.chance(0.9) ? u"领料出库"_s : u"其他出库"_s}});
    return note;
}

PlannedNote NoteMaker::transfer(const QDate& day, int lineCount)
{
    const int count = static_cast<int>(master_.warehouses.size());
    int from = random_.below(count);
    for (int tries = 0; held_[static_cast<size_t>(from)].empty() && tries < 10; ++tries)
        from = random_.below(count);
    if (held_[static_cast<size_t>(from)].empty())
        return stockIn(day, lineCount);
    // Draws a step from 1 to count - 1 and wraps around, so the destination can never be the
    // source. With ten warehouses, source 7 and a draw of 4 give (7 + 1 + 4) % 10 = 2. At least
    // two warehouses are required.
    const int to = (from + 1 + random_.below(count - 1)) % count;

    PlannedNote note = start(NoteKind::Transfer, day, from, QString(), summariesFor(NoteKind::Transfer).first());
    note.destination = to;
    note.header.destination = master_.warehouses[static_cast<size_t>(to)].name;
    for (int item : heldItems(from, lineCount)) {
        note.items.push_back(item);
        note.lines.push_back(line(item, averageCost(from, item),
                                  issueQuantity(master_.items[static_cast<size_t>(item)], stock(from, item).quantity)));
    }
    const Totals t = totalsOf(note.lines);
    static const QStringList reasons{u"库存调整"_s, u"就近发料"_s, u"仓库整理"_s};
    finish(note, {{u"调拨原因"_s, reasons.at(random_.below(static_cast<int>(reasons.size())))},
                  {u"调拨数量"_s, t.quantity},
                  {u"制单人"_s, operator_},
                  {u"金额合计"_s, t.amount},
                  {u"审批人"_s, master_.approvers.at(random_.below(static_cast<int>(master_.approvers.size())))}});
    return note;
}

namespace {

// Takes 10 to 50 percent of a quantity: 10 pieces give 1 to 5. With `whole` set the quantity must
// be at least 1, since std::clamp needs its lower bound not to exceed the upper; that is why
// callers test for it before asking for whole pieces.
double partOf(Random& random, double quantity, bool whole)
{
    const double q = quantity * random.between(0.1, 0.5);
    return whole ? std::clamp(std::round(q), 1.0, quantity) : std::clamp(RoundTo(q, -2), 0.01, quantity);
}

}  // namespace

PlannedNote NoteMaker::returnToSupplier(const QDate& day)
{
    // Goods of a recent stock-in that are still in its warehouse go back.
    for (int tries = 0; tries < 5 && !recentIn_.empty(); ++tries) {
        const size_t at = static_cast<size_t>(random_.below(static_cast<int>(recentIn_.size())));
        // A copy, because the entry is erased from `recentIn_` while its data is still needed.
        const Remembered source = recentIn_[at];
        // Positions of the receipt's lines whose goods are still in that warehouse. The quantity
        // may include other receipts, as stock is kept per item and not per delivery.
        std::vector<int> usable;
        for (size_t k = 0; k < source.lines.size(); ++k)
            if (stock(source.warehouse, source.items[k]).quantity > 0.0005)
                usable.push_back(static_cast<int>(k));
        // Nothing of this receipt is left, so it is dropped and another is tried, five at most
        // before the method settles for a stock-in.
        if (usable.empty()) {
            recentIn_.erase(recentIn_.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        const QStringList& phrases = summariesFor(NoteKind::ReturnToSupplier);
        PlannedNote note = start(NoteKind::ReturnToSupplier, day, source.warehouse,
                                 master_.suppliers[static_cast<size_t>(source.partner)].name,
                                 phrases.at(random_.below(static_cast<int>(phrases.size()))));
        note.partner = source.partner;
        const int lines = std::min(static_cast<int>(usable.size()), random_.between(1, 3));
        for (int n = 0; n < lines; ++n) {
            const size_t k = static_cast<size_t>(usable[static_cast<size_t>(n)]);
            const int item = source.items[k];
            const Item& i = master_.items[static_cast<size_t>(item)];
            // The smaller of what was received and what is there now. With 50 received and 20
            // left, at most 20 counts, and partOf takes a share of that. The line keeps the price
            // of the receipt, not the current average.
            const double limit = std::min(source.lines[k].quantity, stock(source.warehouse, item).quantity);
            note.items.push_back(item);
            note.lines.push_back(line(item, source.lines[k].unitPrice, partOf(random_, limit, i.wholeUnits && limit >= 1)));
        }
        // A receipt is used for one return at most. It leaves the list when the return is planned,
        // not when it is posted.
        recentIn_.erase(recentIn_.begin() + static_cast<std::ptrdiff_t>(at));
        const Totals t = totalsOf(note.lines);
        finish(note, {{u"目标单编号"_s, source.number},
                      {u"退出数量"_s, t.quantity},
                      {u"总金额"_s, t.amount},
                      {u"制单人"_s, operator_},
                      {u"审核人"_s, master_.approvers.at(random_.below(static_cast<int>(master_.approvers.size())))}});
        return note;
    }
    return stockIn(day, usualLineCount());
}

// Plans the return of goods a department was issued. Here the stock on hand does not matter, since
// goods come in; the limit is the quantity issued. The lines keep the price they were issued at.
PlannedNote NoteMaker::returnToStock(const QDate& day)
{
    // A department brings back part of what a recent stock-out gave it.
    if (recentOut_.empty())
        return stockIn(day, usualLineCount());
    const size_t at = static_cast<size_t>(random_.below(static_cast<int>(recentOut_.size())));
    const Remembered source = recentOut_[at];
    // Removed at once, so one issue cannot be brought back twice and the total returned stays
    // below what went out.
    recentOut_.erase(recentOut_.begin() + static_cast<std::ptrdiff_t>(at));

    PlannedNote note = start(NoteKind::ReturnToStock, day, source.warehouse,
                             master_.departments[static_cast<size_t>(source.partner)].name,
                             summariesFor(NoteKind::ReturnToStock).first());
    note.partner = source.partner;
    const int lines = std::min(static_cast<int>(source.lines.size()), random_.between(1, 3));
    // Takes the first one to three lines. Their order came from the shuffle in heldItems, so no
    // further draw is needed.
    for (int n = 0; n < lines; ++n) {
        const NoteLine& l = source.lines[static_cast<size_t>(n)];
        const int item = source.items[static_cast<size_t>(n)];
        const Item& i = master_.items[static_cast<size_t>(item)];
        note.items.push_back(item);
        note.lines.push_back(line(item, l.unitPrice, partOf(random_, l.quantity, i.wholeUnits && l.quantity >= 1)));
    }
    const Totals t = totalsOf(note.lines);
    static const QStringList reasons{u"领多退回"_s, u"规格不符"_s, u"项目取消"_s};
    finish(note, {{u"退货原因"_s, reasons.at(random_.below(static_cast<int>(reasons.size())))},
                  {u"退货数量"_s, t.quantity},
                  {u"退货金额"_s, t.amount},
                  {u"制单人"_s, operator_},
                  {u"审核人"_s, master_.approvers.at(random_.below(static_cast<int>(master_.approvers.size())))}});
    return note;
}

// Plans a count difference for one warehouse. A loss needs stock to lose, so an empty warehouse
// gets a profit whatever the caller asked for.
PlannedNote NoteMaker::stockTake(const QDate& day, int warehouse, bool profit)
{
    if (held_[static_cast<size_t>(warehouse)].empty())
        profit = true;
    const NoteKind kind = profit ? NoteKind::StockTakeProfit : NoteKind::StockTakeLoss;
    PlannedNote note = start(kind, day, warehouse, QString(), summariesFor(kind).first());
    const int count = random_.between(1, 6);
    // A profit may turn up goods the books do not show in the warehouse at all.
    const bool unlisted = held_[static_cast<size_t>(warehouse)].empty() || (profit && random_.chance(0.3));
    // Goods not listed as held can only be a profit; a loss takes its items from the held list.
    const std::vector<int> items = unlisted ? distinctItems(warehouse, count) : heldItems(warehouse, count);
    for (int item : items) {
        const Item& i = master_.items[static_cast<size_t>(item)];
        const double held = stock(warehouse, item).quantity;
        // Differences are small: 1 to 3 pieces, or 0.2 to 2 percent of the usual batch. The line
        // below caps a loss at the quantity on hand, so the stock cannot fall under zero.
        double q = i.wholeUnits ? random_.between(1, 3) : std::max(0.01, RoundTo(i.usualBatch * random_.between(0.002, 0.02), -2));
        if (!profit)
            q = std::min(q, held);
        if (q <= 0)
            continue;
        note.items.push_back(item);
        note.lines.push_back(line(item, averageCost(warehouse, item), q));
    }
    const Totals t = totalsOf(note.lines);
    finish(note, {{u"盘点盈状态"_s, profit ? u"盘盈"_s : u"盘损"_s},
                  {u"总数量"_s, t.quantity},
                  {u"制单人"_s, operator_},
                  {u"审批人"_s, master_.approvers.at(random_.below(static_cast<int>(master_.approvers.size())))},
                  {u"总金额"_s, t.amount},
                  {u"备注"_s, u"月末盘点"_s}});
    return note;
}

// The limits are cumulative, giving 40 percent receipts, 47 percent issues, 6 percent transfers, 3
// percent returns to suppliers and 4 percent returns from departments. While stock or remembered
// notes are lacking, the planners turn some of these into receipts.
PlannedNote NoteMaker::anyNote(const QDate& day)
{
    const double r = random_.unit();
    if (r < 0.40)
        return stockIn(day, usualLineCount());
    if (r < 0.87)
        return stockOut(day, usualLineCount());
    if (r < 0.93)
        return transfer(day, random_.between(1, 8));
    if (r < 0.96)
        return returnToSupplier(day);
    return returnToStock(day);
}

// Carries a saved note over to the planner's picture of the stock. `number` is the number the note
// was saved under; a later return to a supplier quotes it as its source. Leave this out for a
// refused note, which moved nothing.
void NoteMaker::posted(const PlannedNote& note, const QString& number)
{
    summaryUse_[note.header.summary] += 1;
    // Rounds after every step, so that thousands of additions do not build up an error, and then
    // updates the held list, which depends on the new quantity.
    const auto move = [this](int warehouse, int item, double sign, const NoteLine& l) {
        Stock& s = stock(warehouse, item);
        s.quantity = RoundQuantity(s.quantity + sign * l.quantity);
        s.cost = RoundMoney(s.cost + sign * l.amount);
        setHeld(warehouse, item);
    };
    for (size_t k = 0; k < note.lines.size(); ++k) {
        const NoteLine& l = note.lines[k];
        const int item = note.items[k];
        switch (note.kind) {
        case NoteKind::StockIn:
        case NoteKind::ReturnToStock:
        case NoteKind::StockTakeProfit:
            move(note.warehouse, item, +1, l);
            break;
        case NoteKind::StockOut:
        case NoteKind::ReturnToSupplier:
        case NoteKind::StockTakeLoss:
            move(note.warehouse, item, -1, l);
            break;
        // The same quantity and amount leave one warehouse and enter the other, so the total value
        // does not change.
        case NoteKind::Transfer:
            move(note.warehouse, item, -1, l);
            move(note.destination, item, +1, l);
            break;
        default:
            break;
        }
    }
    constexpr size_t kRemembered = 60;
    // Only receipts and issues can be returned later, so only they are remembered, the latest 60
    // of each; the oldest drops out first. Returns therefore refer to fairly recent notes.
    if (note.kind == NoteKind::StockIn || note.kind == NoteKind::StockOut) {
        auto& recent = note.kind == NoteKind::StockIn ? recentIn_ : recentOut_;
        recent.push_back({number, note.partner, note.warehouse, note.lines, note.items});
        if (recent.size() > kRemembered)
            recent.pop_front();
    }
}

// ---------------------------------------------------------------- the whole run

bool IsWorkingDay(const QDate& day)
{
    // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend.
    if (day.dayOfWeek() > 5)
        return false;
    const int m = day.month();
    const int d = day.day();
    // Fixed dates only: 1 January, 1 to 3 May and 1 to 7 October. Holidays that move from year to
    // year are not considered.
    return !((m == 1 && d == 1) || (m == 5 && d <= 3) || (m == 10 && d <= 7));
}

// Fills a database that already has its tables. Any failure ends the run with that status, and the
// notes posted before it are not undone here. The report counts notes as they are saved, while the
// journal rows are read from the database at the end.
Result<GenerationReport> Generate(Database& db, const GeneratorOptions& options,
                                  const std::function<void(const QDate& month, int notes)>& progress)
{
    QElapsedTimer timer;
    timer.start();
    GenerationReport report;
    report.lastDay = options.lastDay;
    // Whole years that include the last day: one year up to 31 December 2025 starts on 1 January
    // 2025. With 0 years the first day falls after the last, so the master data is written but no
    // note.
    report.firstDay = options.lastDay.addYears(-std::max(options.years, 0)).addDays(1);

    const MasterData master = MakeMasterData(options.seed);
    if (Status s = WriteMasterData(db, master); !s)
        return s;
    report.items = static_cast<int>(master.items.size());
    report.warehouses = static_cast<int>(master.warehouses.size());
    report.suppliers = static_cast<int>(master.suppliers.size());
    report.departments = static_cast<int>(master.departments.size());

    // The notes get a seed of their own, derived from the given one, so they do not repeat the
    // sequence that drew the master data.
    NoteMaker maker(master, options.seed * 0x2545F4914F6CDD1Dull + 1);
    maker.setNotesPerDay(options.notesPerDay);
    FixedClock clock(QDateTime(report.firstDay, QTime(8, 0)));
    NotePoster poster(db, clock);

    // Saves one note. The clock is set first, because notes are numbered by the day on which they
    // are saved and that must be the simulated day. posted() follows only after success, so the
    // plan and the database stay in step.
    const auto save = [&](const PlannedNote& note) -> Status {
        clock.set(note.savedAt);
        auto number = poster.post(note.kind, note.header, note.lines, maker.operatorName());
        if (!number)
            return Status::failure(u"%1 %2: %3"_s.arg(NoteTypeOf(note.kind).prefix, ShortDate(note.header.date),
                                                     number.message()));
        maker.posted(note, *number);
        report.notes += 1;
        report.lines += static_cast<qint64>(note.lines.size());
        report.notesByPrefix[NoteTypeOf(note.kind).prefix] += 1;
        return Status::success();
    };

    // A day holds at most 999 notes of one prefix; keep well below it.
    const int perDay = std::clamp(options.notesPerDay, 1, 990);
    int notesThisMonth = 0;
    for (QDate day = report.firstDay; day <= report.lastDay; day = day.addDays(1)) {
        if (IsWorkingDay(day)) {
            report.workingDays += 1;
            // A day has 0.6 to 1.4 times the usual number: 40 gives 24 to 56. The second limit is
            // needed because 990 × 1.4 would be 1,386.
            const int count = std::clamp(static_cast<int>(std::lround(perDay * maker.random().between(0.6, 1.4))), 1, 990);
            for (int n = 0; n < count; ++n) {
                // Plans and saves one note before the next is planned, since each plan depends on
                // the stock the previous notes left.
                if (Status s = save(maker.anyNote(day)); !s)
                    return s;
                ++notesThisMonth;
            }
            // Stock-take on the last working day of the month, in some of the warehouses.
            QDate next = day.addDays(1);
            // Looks for the next working day, not the next date. From 30 September it skips the
            // October holidays to the 8th or later, finds another month and so makes the 30th the
            // day of the stock-take.
            while (!IsWorkingDay(next))
                next = next.addDays(1);
            if (next.month() != day.month()) {
                for (int w = 0; w < static_cast<int>(master.warehouses.size()); ++w) {
                    // Profit and loss are drawn separately, so a warehouse may get both, one or
                    // neither.
                    if (maker.random().chance(0.4))
                        if (Status s = save(maker.stockTake(day, w, true)); !s)
                            return s;
                    if (maker.random().chance(0.5))
                        if (Status s = save(maker.stockTake(day, w, false)); !s)
                            return s;
                }
            }
        }
        // Reports on the last calendar day of a month, working day or not, and on the last day of
        // the run, so a partial month is reported too.
        if (day.addDays(1).month() != day.month() || day == report.lastDay) {
            if (progress)
                progress(day, notesThisMonth);
            notesThisMonth = 0;
        }
    }

    // Counts were kept in memory during the run and are written once per phrase here. The values
    // are bound in the order of the question marks: count first, then phrase.
    for (const auto& [phrase, uses] : maker.summaryUse())
        if (Status s = db.exec(u"UPDATE 帐务摘要 SET 使用次数 = ? WHERE 帐务摘要 = ?"_s, {uses, phrase}); !s)
            return s;

    auto rows = db.scalar(u"SELECT count(*) FROM 业务流水"_s);
    if (!rows)
        return rows.status();
    report.journalRows = rows->toLongLong();
    // The timer started before the master data was made, so the time covers that as well as the
    // notes.
    report.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return report;
}

}  // namespace kestrova::bench
