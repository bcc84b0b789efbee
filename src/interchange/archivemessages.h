#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace Modal {
class Seam;
}

// While it lives, the messages of the steps an archive command runs name the files the
// user knows in place of the command's work files, which are gone once it ends: each pair
// is a work file and what is said for it.
class ArchiveMessageNames {
public:
    explicit ArchiveMessageNames(std::vector<std::pair<QString, QString>> saidFor);
    ~ArchiveMessageNames();
    ArchiveMessageNames(const ArchiveMessageNames&) = delete;
    ArchiveMessageNames& operator=(const ArchiveMessageNames&) = delete;

private:
    class Renaming;
    Renaming* renaming_;
};
