#pragma once

#include <string>
#include <vector>

#include "store/database_store.h"

namespace parvolo::test {

// The URL of every record, in order.
inline std::vector<std::string> Urls(const Database& database) {
    std::vector<std::string> urls;
    for (const SData& record : database) {
        urls.push_back(record.url);
    }
    return urls;
}

// One record per URL, its other fields telling which record they belong to.
inline Database WithUrls(const std::vector<std::string>& urls) {
    Database database;
    for (const std::string& url : urls) {
        database.push_back({url, "login " + url, "password " + url, "comment " + url});
    }
    return database;
}

}  // namespace parvolo::test
