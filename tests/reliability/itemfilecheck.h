#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

// An item file as it stands on disk, read the way the program opens it.
struct ItemFileCheck {
    long openResult = -1;
    bool integrityOk = false;
    // Positions of the versions not marked deleted, by the number in their title.
    std::map<int, std::vector<std::int64_t>> live;

    std::vector<std::int64_t> liveVersions(int id) const {
        const auto found = live.find(id);
        return found == live.end() ? std::vector<std::int64_t>{} : found->second;
    }
};

// Opens the file (recovering a lock its killed writer left), runs integrity_check
// and reads every record; the file is closed again.
ItemFileCheck checkItemFile(const QString& name);
