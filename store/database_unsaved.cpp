/*
 * Decides whether the session's records differ from the file it last read or wrote, by decoding
 * those remembered bytes again, sealed or plain, and comparing them with the records.
 */
#include "store/database_unsaved.h"

#include <new>

#include "store/database_store.h"
#include "store/protected_database.h"

namespace parvolo {

bool DatabaseHasUnsavedChanges(const DatabaseSession& session, const StoreKey& key) {
    if (!session.loaded || session.records.empty()) {
        return false;
    }
    // No remembered bytes means the records were never written, so they count as unsaved.
    if (!session.lastSeen || !session.lastSeen->bytes) {
        return true;
    }
    const std::string& bytes = *session.lastSeen->bytes;
    try {
        const Database written =
            session.Protected() ? UnsealDatabase(bytes, *session.key) : DecodeDatabase(bytes, key);
        return written != session.records;
    } catch (const ReadError&) {
        // What the window shows was never in that file.
        return true;
    } catch (const std::bad_alloc&) {
        // Running out of memory while decoding also answers true: answering "saved" could let
        // changes go unwritten.
        return true;
    }
}

}  // namespace parvolo
