#include "widgets/text/collator.h"

#include <string_view>

#include <gtest/gtest.h>

namespace widgets {
namespace {

TEST(CollatorTest, OrdersNamesAsTheirReadersDoWhereTheOrderOfBytesDoesNot) {
    struct Case {
        std::string_view language;
        std::string_view first;
        std::string_view second;
    };
    for (const Case& pair : {
             Case{"English", "brazil", "Canada"},       // small and capital letters together
             Case{"English", "Côte d'Ivoire", "Cuba"},  // an accent beside the plain letter
             Case{"ChineseSoft", "巴西", "中国"},       // Bāxī before Zhōngguó, by their reading
             Case{"ChineseSoft", "英国", "中国"},
             Case{"Klingon", "Côte d'Ivoire", "Cuba"},  // no column of ours: the order common to all
         }) {
        const Collator before(pair.language);
        EXPECT_TRUE(before(pair.first, pair.second)) << pair.language << ": " << pair.first;
        EXPECT_FALSE(before(pair.second, pair.first)) << pair.language << ": " << pair.second;
    }
}

TEST(CollatorTest, EqualAndBrokenTextsComeBeforeNothing) {
    const Collator before("English");
    EXPECT_FALSE(before("China", "China"));
    EXPECT_FALSE(before("", ""));
    EXPECT_TRUE(before("", "a"));
    EXPECT_FALSE(before("\xff\xfe", "\xff\xfe"));
    EXPECT_TRUE(before("\xff", "\xff\x61"));
}

}  // namespace
}  // namespace widgets
