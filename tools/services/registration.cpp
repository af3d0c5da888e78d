/*
 * Collects the services as their registrations are constructed and hands them out sorted by name.
 */
#include <algorithm>

#include "services/service.h"

namespace services {
namespace {

std::vector<Registration::Entry>& Registered() {
    // Local to the function, so that it exists for the first registration, whatever order static
    // objects are built in.
    static std::vector<Registration::Entry> entries;
    return entries;
}

}  // namespace

Registration::Registration(std::string_view name, Open open) {
    Registered().push_back({name, open});
}

std::vector<Registration::Entry> Registration::All() {
    std::vector<Entry> entries = Registered();
    std::ranges::sort(entries, {}, &Entry::name);
    return entries;
}

}  // namespace services
