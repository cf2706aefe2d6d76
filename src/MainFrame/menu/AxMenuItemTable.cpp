#include "MainFrame/menu/AxMenuItemTable.h"

#include <iterator>

namespace ax::menutable {

namespace {

using C = Condition;
using T = Title;

const Row kRows[] = {
    // main areas
    {16, "首页", "mi_home", "_h"},
    {17, "融资", "mi_fund", "_h"},
    {18, "自选", "mi_optional", "_h"},
    {19, "最近", "mi_zuijinliulan", "_highlighted"},
    {20, "导航", "mi_nav", "_highlighted"},
    {21, "设置", "mi_shezhi", "_highlighted"},
    {22, "消息中心", "mi_Messagecenter", "_highlighted", C::MessageCenter, "1-22"},
    {23, "行情", "mi_price", "_h"},
    // quote lists
    {256, "证券市场", "mi_shichang", "_highlighted"},
    {257, "大盘", "mi_zhishu", "_highlighted"},
    {258, "排名", "mi_paiu", "_highlighted"},
    {259, "板块", "mi_bankuai", "_highlighted"},
    {260, "港股", "mi_ganggu", "_highlighted", C::Requirement, "1-14"},
    {261, "全球", "mi_waipan", "_highlighted", C::Requirement, "1-15", T::DesktopNameOr, "1-15"},
    {262, "退市板块", "mi_tuishi", "_highlighted", C::Requirement, "1-27"},
    {263, "DDE决策", "mi_dde", "_highlighted", C::Requirement, "1-23"},
    {264, "外汇", "mi_waihui", "_highlighted", C::Requirement, "1-16", T::DesktopNameOr, "1-16"},
    {265, "全球指数", "mi_quanqiuzs", "_highlighted", C::Requirement, "1-32"},
    {266, "期权行情", "mi_geguqiquan", "_highlighted", C::Requirement, "1-35"},
    // funds and futures
    {320, "基金", "mi_jijin", "_highlighted", C::Requirement, "1-17", T::DesktopNameOr, "1-17"},
    {384, "期货", "mi_qihuo", "_highlighted", C::Requirement, "1-13"},
    {385, "上海", "mi_shanghai", "_highlighted"},
    {386, "大连", "mi_dalian", "_highlighted"},
    {387, "郑州", "mi_zhengzhou", "_highlighted"},
    {388, "中金", "mi_duojin", "_highlighted"},
    // account functions
    {512, "注销", "mi_zhuiao", "_highlighted"},
    {513, "密码", "mi_mimaiugai", "_highlighted"},
    {677, "密码", "mi_mimaiugai", "_highlighted"},
    {514, "银证", "mi_yinzhengzhuanzhang", "_highlighted"},
    {678, "银证", "mi_yinzhengzhuanzhang", "_highlighted"},
    {955, "银证", "mi_yinzhengzhuanzhang", "_highlighted"},
    {515, "交易", "mi_trading", "_h"},
    {516, "多银行", "mi_duoyinhangcunguan", "_highlighted", C::Requirement, "1-21-7"},
    {517, "AH股对照", "menu_ah", "_high"},
    {518, "适当性管理", "menu_shidangxingguanli", "_high", C::Requirement, "1-21-4-27"},
    // stock trading
    {576, "证券", "mi_zhengquan", "_highlighted", C::None, nullptr, T::AppType3Or, "普通交易"},
    {688, "期货", "mi_zhengquan", "_highlighted"},
    {577, "委托", "mi_buy", "_highlighted"},
    {578, "买入", "mi_buy", "_highlighted"},
    {654, "买入", "mi_buy", "_highlighted"},
    {580, "市价买入", "mi_buy", "_highlighted"},
    {663, "融资买入", "mi_buy", "_highlighted"},
    {579, "卖出", "mi_sell", "_highlighted"},
    {655, "卖出", "mi_sell", "_highlighted"},
    {581, "市价卖出", "mi_sell", "_highlighted"},
    {664, "卖券还款", "mi_sell", "_highlighted"},
    {670, "融券卖出", "mi_sell", "_highlighted"},
    {582, "当日委托", "menu_todayentrust", "_high"},
    {657, "当日委托", "menu_todayentrust", "_high"},
    {647, "当日申请", "menu_todayentrust", "_high"},
    {583, "历史委托", "menu_entrust", "_high"},
    {658, "历史委托", "menu_entrust", "_high"},
    {648, "历史申请", "menu_entrust", "_high"},
    {584, "当日成交", "menu_todaydeal", "_high"},
    {659, "当日成交", "menu_todaydeal", "_high"},
    {585, "历史成交", "menu_deal", "_high"},
    {649, "历史成交", "menu_deal", "_high"},
    {660, "历史成交", "menu_deal", "_high"},
    {586, "资金流水", "menu_fund_flow", "_high"},
    {587, "撤单", "menu_cancelbill", "_high"},
    {645, "撤单", "menu_cancelbill", "_high"},
    {656, "撤单", "menu_cancelbill", "_high"},
    {588, "持仓", "menu_warehouse", "_high"},
    {662, "持仓", "menu_warehouse", "_high"},
    {589, "", "mi_yinzhengzhuanzhang", "_highlighted", C::AppType3, nullptr, T::RequirementNameOr, "1-21-25"},
    {593, "对账单", "menu_stockbill", "_high"},
    {590, "资金", "menu_fund", "_high"},
    {661, "资金", "menu_fund", "_high"},
    {665, "现金还款", "menu_fund", "_high"},
    {666, "融资标的", "menu_fund", "_high"},
    {667, "融资明细", "menu_fund", "_high"},
    {668, "融资负债", "menu_fund", "_high"},
    {671, "买券还券", "menu_fund", "_high"},
    {672, "现券还券", "menu_fund", "_high"},
    {673, "融券标的", "menu_fund", "_high"},
    {674, "融券明细", "menu_fund", "_high"},
    {675, "融券负债", "menu_fund", "_high"},
    {690, "委托查询", "menu_fund", "_high"},
    {692, "协议行情", "menu_fund", "_high"},
    {700, "质押券", "menu_fund", "_high"},
    {702, "成交查询", "menu_fund", "_high"},
    {706, "未到期", "menu_fund", "_high"},
    // fund trading
    {640, "基金", "mi_jijinjiaoyi", "_high", C::Requirement, "1-21-5"},
    {641, "认购", "menu_fundsubscribe", "_high"},
    {642, "申购", "menu_fundpurchase", "_high"},
    {643, "赎回", "menu_fundrepay", "_high"},
    {644, "分红设置", "menu_bonus", "_high"},
    {646, "份额", "menu_fundshare", "_high"},
    {650, "基金账户", "trade_fundaccount", "_high"},
    {651, "基金信息", "trade_fundinfo", "_high"},
    {652, "现金理财", "mi_xianjinbao", "_highlighted", C::Requirement, "1-21-17", T::RequirementNameOr, "1-21-17"},
    {717, "日日丰储", "mi_xianjinbao", "_highlighted"},
    // margin trading
    {653, "融资融券", "mi_rzrq", "_highlighted"},
    {679, "负债汇总", "menu_debit_summary", "_high"},
    {680, "信用合约", "menu_credit_agreement", "_high"},
    {681, "信用资产", "menu_credit_asset", "_high"},
    {682, "负债流水", "menu_debit_flow", "_high"},
    {683, "信用合同", "menu_credit_contract", "_high"},
    {684, "账号保证金", "menu_account_margin", "_high"},
    {685, "信用上限", "menu_credit_upper_limit", "_high"},
    {686, "信用股份", "menu_credit_stock", "_high"},
    {713, "", "menu_credit_agreement", "_high", C::Requirement, "1-21-20", T::RequirementNameOr, "1-21-20"},
    {687, "股票期权", "mi_btn_geguqiquan", "mi_btn_geguqiquan"},
    // other businesses
    {689, "股转系统", "mi_sanban", "_highlighted", C::Requirement, "1-21-30"},
    {691, "委托撤单", "menu_chedan", "_high"},
    {693, "意向买入", "menu_dyixiangmairu", "_high"},
    {694, "意向卖出", "menu_yixiangmaichu", "menu_dyixiangmaichu_high"},
    {695, "定价买入", "menu_dingjiamairu", "_high"},
    {696, "定价卖出", "menu_dingjiamaichu", "_high"},
    {697, "确定买入", "menu_quedingmairu", "_high"},
    {698, "确定卖出", "menu_quedingmaichu", "_high"},
    {699, "报价回购", "mi_baojiahuigou", "_highlighted", C::Requirement, "1-21-11"},
    {718, "股票质押回购", "mi_baojiahuigou", "_highlighted", C::Requirement, "1-51"},
    {956, "笃行贷", "mi_baojiahuigou", "_highlighted", C::Requirement, "1-21-49"},
    {957, "迅捷贷", "mi_baojiahuigou", "_highlighted", C::Requirement, "1-21-50"},
    {958, "上证LOF基金", "mi_baojiahuigou", "_highlighted", C::Requirement, "1-21-51"},
    {701, "历史委托", "menu_lishiweituo", "_high"},
    {703, "新开回购", "menu_tiqiangouhui", "_high"},
    {704, "提前购回", "menu_tiqiangouhui", "_high"},
    {705, "续约调整", "menu_xuyuetiaozheng", "_high"},
    {707, "当日委托", "menu_dangriweituo", "_high"},
    {708, "ETF", "mi_etf", "_high", C::Requirement, "1-21-13", T::RequirementNameOr, "1-21-13"},
    {714, "多金融", "mi_otc", "_highlighted", C::Requirement, "1-21-21"},
    {715, "出借", "mi_zhuanrongtongchujie", "_highlighted"},
    {716, "约定", "mi_zhuanrongtongyueding", "_highlighted"},
    // edition entries
    {944, "岱舟策", "mi_daizhouce", "_h"},
    {945, "", "mi_daizhouce", "_h", C::None, nullptr, T::Desktop118, "1-18"},
    {946, "理财", "mi_qiaoshanmu", "_h", C::None, nullptr, T::RequirementNameOr, "1-50"},
    {947, "理财", "mi_qiaoshanmu", "_h", C::None, nullptr, T::MallModeOr},
    {949, "精品基金", "mi_qiaoshanmu", "_h", C::None, nullptr, T::MallModeOr},
    {948, "理财", "mi_xiban", "_highlighted", C::None, nullptr, T::RequirementNameOr, "1-52"},
};

} // namespace

const Row* rowForID(std::uint32_t id) {
    for (const Row& r : kRows)
        if (r.id == id) return &r;
    return nullptr;
}

const Row* rows(int* count) {
    if (count) *count = int(std::size(kRows));
    return kRows;
}

} // namespace ax::menutable
