/*
 * Reads and writes dbs.dat, the unprotected database. Writing puts a record count first, then each
 * record's four texts, each converted from UTF-8 to the code page and scrambled with the store
 * key. Reading unscrambles them in the same order (comment, login, password, url) and converts
 * them back to UTF-8. LoadDatabase leaves the file handling to LoadStoreFile and passes it the
 * decoder and, as the fallback, the sample records. EncodeDatabase and DecodeDatabase must keep
 * the same field order.
 */
#include "store/database_store.h"

#include <stdexcept>

#include "core/code_page.h"
#include "store/store_file.h"

namespace parvolo {
namespace {

std::string InCodePage(const std::string& text) {
    CodePageText held = Utf8ToCodePage(text);
    // A character the code page lacks, or broken UTF-8, throws instead of being written as
    // something else.
    if (held.unheld || held.malformed) {
        throw std::invalid_argument("a text dbs.dat cannot hold");
    }
    return std::move(held.bytes);
}

}  // namespace

void MakeSampleDatabase(Database& database) {
    database = {
        {"https://www.my-site.example/", "webmaster", "k7Rq2p", "My web site"},
        {"https://forum.my-site.example/", "moderator", "m0dX4e", "Moderator password"},
        {"https://admin.my-site.example/", "admin", "Ad3nZw", "Admin password"},
    };
}

std::optional<char32_t> FirstCharacterBeyondCodePage(const SData& record) {
    // The fields are checked in this order, so the first field holding such a character decides
    // the result.
    for (const std::string* text :
         {&record.url, &record.login, &record.password, &record.comment}) {
        if (const std::optional<char32_t> beyond = FirstCharacterBeyondCodePage(*text)) {
            return beyond;
        }
    }
    return std::nullopt;
}

std::optional<char32_t> FirstCharacterBeyondCodePage(const Database& database) {
    for (const SData& record : database) {
        if (const std::optional<char32_t> beyond = FirstCharacterBeyondCodePage(record)) {
            return beyond;
        }
    }
    return std::nullopt;
}

std::string EncodeDatabase(const Database& database, const StoreKey& key) {
    ArchiveWriter out;
    out.Count(database.size());
    for (const SData& record : database) {
        // This order must match DecodeDatabase; reordering it would misread every existing file.
        out.Text(key.Scramble(InCodePage(record.comment)));
        out.Text(key.Scramble(InCodePage(record.login)));
        out.Text(key.Scramble(InCodePage(record.password)));
        out.Text(key.Scramble(InCodePage(record.url)));
    }
    return out.Bytes();
}

Database DecodeDatabase(std::string_view bytes, const StoreKey& key) {
    ArchiveReader in(bytes);
    // The count read first sizes the vector, and each record is then filled in place.
    Database database(in.Count(4));
    for (SData& record : database) {
        record.comment = CodePageToUtf8(key.Unscramble(in.Text()));
        record.login = CodePageToUtf8(key.Unscramble(in.Text()));
        record.password = CodePageToUtf8(key.Unscramble(in.Text()));
        record.url = CodePageToUtf8(key.Unscramble(in.Text()));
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
    // The whole database is encoded before the write starts, so a record that dbs.dat cannot hold
    // throws before the file is touched.
    return WriteFileAtomicallyOrError(path, EncodeDatabase(database, key));
}

}  // namespace parvolo
