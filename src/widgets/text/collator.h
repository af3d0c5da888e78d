#pragma once

#include <memory>
#include <string_view>

namespace widgets {

/// The order in which a reader of one language expects a list of names: Chinese by its reading, a letter with an
/// accent beside the plain one, small and capital letters together. Made for one column of the text tables and owned
/// by its user; a column it has no order for takes the order common to all languages. Text that is not UTF-8 is
/// compared with its broken bytes replaced.
class Collator {
public:
    explicit Collator(std::string_view language);
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    /// Whether `a` comes before `b`; texts that read alike are equal, so a stable sort keeps their order.
    bool operator()(std::string_view a, std::string_view b) const;

private:
    struct Rules;
    std::unique_ptr<Rules> _rules;
};

}  // namespace widgets
