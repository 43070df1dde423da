#pragma once

#include "game/content/tables/CurrencyType.h"
#include "game/foundation/RecordFields.h"
#include "game/foundation/SerializableDateTime.h"

#include <optional>

namespace State
{

// The saved form of a date-time.
using SerializableDateTime = Utility::Serialization::DateTime::SerializableDateTime;

// The time-based production of a currency (CurrencyState::Production). Declared outside the record
// that holds it so that an optional of it is default-constructible for every compiler.
struct CurrencyProduction
{
    // Units per hour.
    int hourly = 0;
    // Production never takes the amount below this.
    int limitMin = 0;
    // Production never takes the amount above this.
    int limitMax = 1000000000;
    // The fraction of a unit produced but not yet paid out.
    double partial = 0;
    // The time of the last payout (not saved; none counts as the minimum date-time).
    std::optional<SerializableDateTime> LastRefresh;

    RC_RECORD(CurrencyProduction, hourly, limitMin, limitMax, partial)
};

// One saved currency (CurrencyState::Currency).
struct CurrencyRecord
{
    // Which currency this is.
    Content::CurrencyType type = Content::CurrencyType::Hard;
    // The amount held.
    int amount = 0;
    // Its production, when it has one.
    std::optional<CurrencyProduction> production;

    RC_RECORD(CurrencyRecord, type, amount, production)
};

// The saved currencies: one record per currency, each created at start-up when absent.
struct CurrencyState
{
    // The names the record's parts go by.
    using Production = CurrencyProduction;
    using Currency = CurrencyRecord;

    // The three currencies; each is created at start-up when absent.
    std::optional<Currency> hard;
    std::optional<Currency> soft;
    std::optional<Currency> orbs;

    RC_RECORD(CurrencyState, hard, soft, orbs)
};

} // namespace State
