#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::RemoteSettings
{

// The data version a source declares in its "DataVersion.json":
// {"Version": 8, "MinVersion": "1.12.0"}.
struct DataVersion
{
    // Larger is newer; 0 when the file has no "Version".
    std::int32_t Version = 0;
    // Lowest application version that may use the data: whole numbers joined by "."; none when
    // the file has no "MinVersion".
    std::optional<std::string> MinVersion;

    bool operator==(const DataVersion&) const = default;
};

// Reads a "DataVersion.json" text; throws Engine::FormatException when it is not a JSON object
// whose "Version" is a whole number and whose "MinVersion" is a text (each may be missing or null).
DataVersion ParseDataVersion(std::string_view text);
// The compact JSON object of both members.
std::string WriteDataVersion(const DataVersion& version);

// One cohort of an A/B test.
struct ABTestCohort
{
    std::string Id;
    // The weight in the random choice; the weights of a test need not add up to 100.
    std::int32_t Percent = 0;
};

// An A/B test, one record of "ABTest.json". A member missing from the data reads as none, which
// the store tells apart from an empty list.
struct ABTest
{
    std::string Name;
    std::optional<std::vector<ABTestCohort>> Cohorts;
    // Short names of the record types whose files the test overrides.
    std::optional<std::vector<std::string>> OverridenTypes;
};

// Registers the store's own records ("RemoteSettings.ABTest", "RemoteSettings.ABTestCohort");
// the owner of a store calls it with the registry the store reads records with.
void RegisterRemoteSettingsTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::RemoteSettings
