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

LoadResult<Database> LoadDatabase(const std::filesystem::path& path, const StoreKey& key,
                                  ReadErrorReporter& reporter) {
    return LoadStoreFile(
        path, kDatabaseError, reporter,
        [&key](std::string_view bytes) { return DecodeDatabase(bytes, key); },
        [] {
            Database samples;
            MakeSampleDatabase(samples);
            return samples;
        });
}

WriteResult SaveDatabase(const std::filesystem::path& path, const Database& database,
                         const StoreKey& key) {
    return WriteFileAtomicallyOrError(path, EncodeDatabase(database, key));
}

}  // namespace parvolo
