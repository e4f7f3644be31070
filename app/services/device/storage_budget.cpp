/*
 * Sorts a free-byte count into a tier and gives that tier a fixed cache allowance. The cached-byte
 * count is only stored; it plays no part in choosing the tier.
 */
#include "app/services/device/storage_budget.h"

namespace {

constexpr qint64 kMiB = 1024LL * 1024;
constexpr qint64 kGiB = 1024LL * kMiB;

}  // namespace

QString storageTierName(StorageTier tier) {
    switch (tier) {
    case StorageTier::abundant:
        return QStringLiteral("abundant");
    case StorageTier::comfortable:
        return QStringLiteral("comfortable");
    case StorageTier::tight:
        return QStringLiteral("tight");
    case StorageTier::critical:
        return QStringLiteral("critical");
    }
    return QStringLiteral("tight");
}

StorageBudget StorageBudget::classify(qint64 freeBytes, qint64 appCachedBytes) {
    StorageBudget budget;
    budget.freeBytes = freeBytes;
    budget.appCachedBytes = appCachedBytes;
    if (freeBytes <= 0) {
        // Never measured: assume a small disk rather than none.
        budget.tier = StorageTier::tight;
        budget.budgetBytes = 500 * kMiB;
    } else if (freeBytes < 500 * kMiB) {
        // Below 500 MiB free nothing may stay cached.
        budget.tier = StorageTier::critical;
        budget.budgetBytes = 0;
    } else if (freeBytes < 2 * kGiB) {
        budget.tier = StorageTier::tight;
        budget.budgetBytes = 500 * kMiB;
    } else if (freeBytes < 5 * kGiB) {
        // Each limit belongs to the tier above it, so exactly 2 GiB free is comfortable. With 3
        // GiB free and 500 MiB cached, remainingBytes() gives 2048 - 500 = 1548 MiB.
        budget.tier = StorageTier::comfortable;
        budget.budgetBytes = 2 * kGiB;
    } else {
        budget.tier = StorageTier::abundant;
        budget.budgetBytes = 4 * kGiB;
    }
    return budget;
}
