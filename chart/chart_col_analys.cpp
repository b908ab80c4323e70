/*
 * Two constant tables tie control ids to colour indexes and to bits of one display word, and the
 * constructor hands them to the base page, which loads, stores, exchanges and resets the values by
 * walking them. The page adds no members or overrides of its own.
 */
#include "chart/chart_col_analys.h"

namespace {

// The base page keeps a span over this table, not a copy, so the table must outlive the page.
constexpr ChartSwatchBinding kAnalysSwatches[] = {
    {7573, kCcASLogic1}, {7575, kCcASLogic2}, {7578, kCcAKairi1},    {7580, kCcAKairi2},    {7582, kCcAKairi3},
    {7585, kCcAVRatio1}, {7587, kCcAVRatio2}, {7589, kCcAVRatio3},   {7591, kCcARSI},       {7594, kCcARCI1},
    {7596, kCcARCI2},    {7598, kCcARCI3},    {7601, kCcASRV_K},     {7603, kCcASRV_D},     {7605, kCcASRV_SD},
    {7608, kCcAVDev1},   {7610, kCcAVDev2},   {7612, kCcAVDev3},     {7615, kCcASinyo_URI}, {7617, kCcASinyo_KAI},
};

constexpr auto kAnalys = &ChartSettingsRec::ChartDispAnalys;

// The bits must stay distinct because storing ORs them into one word: 7576 and 7577 both checked
// give 0x30. No row is kept on reset.
constexpr ChartCheckBinding kAnalysChecks[] = {
    {7571, kAnalys, 0x1},        {7572, kAnalys, 0x2},        {7574, kAnalys, 0x4},
    {7576, kAnalys, 0x10},       {7577, kAnalys, 0x20},       {7579, kAnalys, 0x40},       {7581, kAnalys, 0x80},
    {7583, kAnalys, 0x100},      {7584, kAnalys, 0x200},      {7586, kAnalys, 0x400},      {7588, kAnalys, 0x800},
    {7590, kAnalys, 0x1000},
    {7592, kAnalys, 0x10000},    {7593, kAnalys, 0x20000},    {7595, kAnalys, 0x40000},    {7597, kAnalys, 0x80000},
    {7599, kAnalys, 0x100000},   {7600, kAnalys, 0x200000},   {7602, kAnalys, 0x400000},   {7604, kAnalys, 0x800000},
    {7606, kAnalys, 0x1000000},  {7607, kAnalys, 0x2000000},  {7609, kAnalys, 0x4000000},  {7611, kAnalys, 0x8000000},
    {7613, kAnalys, 0x10000000}, {7614, kAnalys, 0x20000000}, {7616, kAnalys, 0x40000000},
};

}  // namespace

CKChartColAnalys::CKChartColAnalys()
    : CKChartColPage(7570, kAnalysSwatches, kAnalysChecks, 7618, "ｵｼﾚｰﾀの設定を初期値に戻します。\nよろしいですか？") {}

CKChartColAnalys::~CKChartColAnalys() = default;
