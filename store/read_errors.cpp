/*
 * Builds an unreadable-file message: the fixed sentence followed by the given suffix.
 */
#include "store/read_errors.h"

namespace parvolo {

std::string ReadErrorMessage(std::string_view suffix) {
    std::string message = "Error. We set default parametres for delete this problem. ";
    message += suffix;
    return message;
}

}  // namespace parvolo
