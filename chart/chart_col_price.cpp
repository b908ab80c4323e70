/*
 * Ties the price and volume controls to colours and to bits of two display words through tables
 * that the base page walks. One further check box, outside those tables, has its own member, which
 * this page exchanges and resets itself.
 */
#include "chart/chart_col_price.h"

#include "platform/afx/ddx.h"
#include "platform/win/messages.h"

namespace {

// The rows need no particular order, as the base page finds a swatch by searching for its control
// id.
constexpr ChartSwatchBinding kPriceSwatches[] = {
    {7502, kCcPricePosi}, {7503, kCcPriceNega}, {7504, kCcPriceSame}, {7508, kCcPriceEnd},
    {7511, kCcPHeikin1},  {7513, kCcPHeikin2},  {7515, kCcPHeikin3},  {7506, kCcPMark},
    {7517, kCcPSinnePosi}, {7518, kCcPSinneNega}, {7520, kCcPKagiPosi}, {7521, kCcPKagiNega},
    {7524, kCcPBalBase},  {7526, kCcPBalConv},  {7528, kCcPBalLate},  {7530, kCcPBalPrece1},
    {7532, kCcPBalPrece2}, {7534, kCcVolume},    {7539, kCcVHeikin1},  {7541, kCcVHeikin2},
    {7543, kCcVHeikin3},  {7536, kCcVMark},
};

constexpr auto kPrice = &ChartSettingsRec::ChartDispPrice;
constexpr auto kVolume = &ChartSettingsRec::ChartDispVolume;

// The same bit value may appear once for each word: 7509 and 7537 both use 0x10, one in the price
// word and one in the volume word. Within one word the bits must differ.
constexpr ChartCheckBinding kPriceChecks[] = {
    {7501, kPrice, 0x1},      {7507, kPrice, 0x2},      {7509, kPrice, 0x10},     {7510, kPrice, 0x20},
    {7512, kPrice, 0x40},     {7514, kPrice, 0x80},     {7505, kPrice, 0x100},    {7516, kPrice, 0x200},
    {7519, kPrice, 0x400},    {7522, kPrice, 0x10000},  {7523, kPrice, 0x20000},  {7525, kPrice, 0x40000},
    {7527, kPrice, 0x80000},  {7529, kPrice, 0x100000}, {7531, kPrice, 0x200000}, {7533, kVolume, 0x1},
    {7537, kVolume, 0x10},    {7538, kVolume, 0x20},    {7540, kVolume, 0x40},    {7542, kVolume, 0x80},
    {7535, kVolume, 0x100},
};

constexpr int kKenriHosei = 7546;
constexpr int kKenriHoseiNote = 7547;

}  // namespace

CKChartColPrice::CKChartColPrice()
    : CKChartColPage(7500, kPriceSwatches, kPriceChecks, 7544, "株価・出来高の設定を初期値に戻します。\nよろしいですか？") {}

CKChartColPrice::~CKChartColPrice() = default;

BOOL CKChartColPrice::OnInitDialog() {
  const BOOL result = CKChartColPage::OnInitDialog();
  // The rights-off switch is the program's, not the printout's.
  if (m_bPrintMode) {
    // The controls are hidden but still exist, so the data exchange below works on the print sheet
    // too and carries the member's value through unchanged.
    GetDlgItem(kKenriHosei)->ShowWindow(SW_HIDE);
    GetDlgItem(kKenriHoseiNote)->ShowWindow(SW_HIDE);
  }
  return result;
}

void CKChartColPrice::DoDataExchange(CDataExchange* dx) {
  CKChartColPage::DoDataExchange(dx);
  DDX_Check(dx, kKenriHosei, m_nKenriHosei);
}

// The value is a fixed 1 and is not read from the defaults. The base page's data exchange then
// shows it in the box.
void CKChartColPrice::ResetOwnMembers(const ChartSettingsRec&) { m_nKenriHosei = 1; }
