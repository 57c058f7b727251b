#include "store/database_store.h"

#include "store/store_file.h"

namespace parvolo {

void MakeSampleDatabase(Database& database) {
    database = {
        {"https://www.my-site.example/", "webmaster", "k7Rq2p", "My web site"},
        {"https://forum.my-site.example/", "moderator", "m0dX4e", "Moderator password"},
        {"https://admin.my-site.example/", "admin", "Ad3nZw", "Admin password"},
    };
}

std::string EncodeDatabase(const Database& database, const StoreKey& key) {
    ArchiveWriter out;
    out.Count(database.size());
    for (const SData& record : database) {
        out.Text(key.Scramble(record.comment));
        out.Text(key.Scramble(record.login));
        out.Text(key.Scramble(record.password));
        out.Text(key.Scramble(record.url));
    }
    return out.Bytes();
}

Database DecodeDatabase(std::string_view bytes, const StoreKey& key) {
    ArchiveReader in(bytes);
    Database database(in.Count(4));
    for (SData& record : database) {
        record.comment = key.Unscramble(in.Text());
        record.login = key.Unscramble(in.Text());
        record.password = key.Unscramble(in.Text());
        record.url = key.Unscramble(in.Text());
    }
    return database;
}

WriteResult WriteDatabase(const std::filesystem::path& path, const Database& database,
                          const StoreKey& key) {
    return WriteFileAtomicallyOrError(path, EncodeDatabase(database, key));
}

bool SerializeDatabase(const std::filesystem::path& path, Database& database, bool store,
                       const StoreKey& key, ReadErrorReporter& reporter) {
    if (store) {
        return WriteDatabase(path, database, key).Ok();
    }
    return ReadStoreFile(
        path, kDatabaseError, reporter,
        [&](std::string_view bytes) { database = DecodeDatabase(bytes, key); },
        [&] { MakeSampleDatabase(database); });
}

}  // namespace parvolo
