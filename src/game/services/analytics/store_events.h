#pragma once

#include <string>

/// Events about the economy, the store and in-app purchases.
namespace quorrel::Analytics {

/// `item` is the prize's name.
void LogDailyBonus(const std::string& item, int ammount, int currentDay, int currentWeek);
void PacksStoreOpened(const std::string& fromLocation);

void IapReceiptValidationFail(const std::string& errorCode);
void IapReceiptValidationSuccess();

}  // namespace quorrel::Analytics
