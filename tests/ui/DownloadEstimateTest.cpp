// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/DownloadEstimate.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace lm {
namespace {

struct SizeCase {
    const char* text;
    std::optional<std::int32_t> bytes;
};

TEST(DownloadSize, NumberTimesUnit) {
    const SizeCase cases[] = {
        {"1k", 1024},
        {"100k", 102400},
        {"30K", 30720},
        {"2M", 2097152},
        {"1.5M", 1048576},  // digits stop at the point
        {"2 kb", 2048},     // the text is cut at the K, the blank ends the number
        {"1m5k", 1024},     // a K wins over an M, and the text is cut at the K
        {"  -3K", -3072},   // leading blanks and a sign
        {"+7", 7},
        {"K5", 0},  // a unit letter first is no unit, and no number either
        {"abc", 0},
        {"", 0},
        {"2147483647", 2147483647},
        {"2047M", 2146435072},
        {"-2048M", -2147483647 - 1},
        {"2147483648", std::nullopt},  // beyond 32 bits before the unit
        {"99999999999", std::nullopt},
        {"2048M", std::nullopt},  // 2^31: beyond 32 bits with the unit
        {"2097152k", std::nullopt},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(downloadSize(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(DownloadRate, ThousandsWithOneTruncatedDecimal) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {12345, "12.3"}, {512, "0.5"}, {100, "0.1"}, {45, "0.0"}, {0, "0.0"}, {1000, "1.0"}, {-512, "-0.5"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(rateText(bytes), text) << bytes;
}

struct EstimateCase {
    const char* name;
    const char* portion;
    const char* total;
    const char* time;
    Tenths startedAt;
    const char* rate;
    const char* estimate;
    const char* finish;
};

void PrintTo(const EstimateCase& c, std::ostream* out) { *out << c.name; }

class Estimate : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(Estimate, RateEstimateAndFinish) {
    const EstimateCase& c = GetParam();
    const DownloadEstimate result = estimateDownload(c.portion, c.total, c.time, c.startedAt);
    EXPECT_EQ(result.rate, c.rate);
    EXPECT_EQ(result.estimate, c.estimate);
    EXPECT_EQ(result.finish, c.finish);
}

// The time between the presses, also when the session counter was set back between them.
TEST(DownloadEstimation, TimesFromTheFirstPress) {
    DownloadEstimation estimation;
    EXPECT_FALSE(estimation.timing());
    estimation.start(100);
    EXPECT_TRUE(estimation.timing());
    EXPECT_EQ(estimation.elapsed(700), 600);
    EXPECT_EQ(estimation.elapsed(-590), -690) << "reset to -60 s, then 1 s";
    estimation.start(-2147483000);
    EXPECT_EQ(estimation.elapsed(2147483000), -1296) << "wraps at 32 bits";
    estimation.stop();
    EXPECT_FALSE(estimation.timing());
    EXPECT_EQ(estimation.startedAt(), -2147483000);
}

constexpr const char* kNoCalc = "Can't Calc";

INSTANTIATE_TEST_SUITE_P(
    Download, Estimate,
    ::testing::Values(
        // 1024 / 60 = 17 bytes a second; 102400 / 1024 = 100 portions of a minute.
        EstimateCase{"Defaults", "1k", "100k", " 00:01:00", 0, "0.0", "01:40:00", "01:40:00"},
        // 30720 / 60 = 512; 102400 / 30720 = 3 minutes, after a start at one hour.
        EstimateCase{"ThirtyOfAHundredK", "30K", "100K", " 00:01:00", 36000, "0.5", "00:03:00", "01:03:00"},
        // 204800 / 60 = 3413; the ratio 100K / 200K is 0, so it ends where it started (123.4 s).
        EstimateCase{"PortionBeyondTotal", "200K", "100K", " 00:01:00", 1234, "3.4", "00:00:00", "00:02:03"},
        // 2097152 / 10 s = 209715 bytes a second.
        EstimateCase{"TwoMegabytes", "2M", "2M", " 00:00:10", 0, "209.7", "00:00:10", "00:00:10"},
        // 100 portions of an hour keep all three hour digits.
        EstimateCase{"HundredHours", "1K", "100K", " 01:00:00", 0, "0.0", "100:00:00", "100:00:00"},
        EstimateCase{"NoTime", "1k", "100k", " 00:00:00", 0, kNoCalc, kNoCalc, kNoCalc},
        EstimateCase{"NoPortion", "0K", "100k", " 00:01:00", 0, kNoCalc, kNoCalc, kNoCalc},
        EstimateCase{"UnreadableTotal", "1k", "lots", " 00:01:00", 0, kNoCalc, kNoCalc, kNoCalc},
        EstimateCase{"SizeBeyond32Bits", "1k", "3000M", " 00:01:00", 0, kNoCalc, kNoCalc, kNoCalc},
        EstimateCase{"TimeBeyond32Bits", "1k", "100k", "999999:00:00", 0, kNoCalc, kNoCalc, kNoCalc},
        // 2097152000 portions of 10 s do not fit in 32-bit tenths; the rate (1 / 10 s) still does.
        EstimateCase{"EstimateBeyond32Bits", "1", "2000M", " 00:00:10", 0, "0.0", kNoCalc, kNoCalc},
        // 1000 tenths after a start 647 tenths short of the 32-bit limit.
        EstimateCase{"FinishBeyond32Bits", "1K", "1K", " 00:01:40", 2147483000, "0.0", "00:01:40", kNoCalc}),
    [](const ::testing::TestParamInfo<EstimateCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace lm
