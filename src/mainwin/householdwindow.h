#pragma once

class Inventory;

// "Household Details": whose inventory the open item file is, for the insurance
// inventory's pages. The details are saved whole in the item file with OK.
void householdDetails(Inventory& inventory);

// Names of the window's controls.
namespace HouseholdFeq {
inline constexpr const char* OWNER = "HOUSEHOLD_OWNER";
inline constexpr const char* ADDRESS = "HOUSEHOLD_ADDRESS";
inline constexpr const char* INSURER = "HOUSEHOLD_INSURER";
inline constexpr const char* POLICY = "HOUSEHOLD_POLICY";
inline constexpr const char* AGENTPHONE = "HOUSEHOLD_AGENTPHONE";
inline constexpr const char* OK = "HOUSEHOLD_OK";
inline constexpr const char* CANCEL = "HOUSEHOLD_CANCEL";
} // namespace HouseholdFeq
