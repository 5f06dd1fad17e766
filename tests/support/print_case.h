// How table-driven tests name their rows: by the row's `label`, or its `name`
// when it has no label (rows whose `name` is data, an element's name say,
// carry a label).  PrintTo is GoogleTest's value printer: a row is shown by
// its title in failure messages ("where GetParam() = ...") instead of as the
// bytes of the struct; a test file makes it visible to GoogleTest's lookup
// with `using testing_support::PrintTo;` in the namespace of its row type.
// RowName() as INSTANTIATE_TEST_SUITE_P's last argument names each test
// after its row.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

template <typename Row>
concept LabelledRow = requires(const Row& row, std::ostream& os) {
    os << row.label;
};
template <typename Row>
concept TitledRow = LabelledRow<Row> || requires(const Row& row, std::ostream& os) {
    os << row.name;
};

template <TitledRow Row>
const auto& RowTitle(const Row& row) {
    if constexpr (LabelledRow<Row>)
        return row.label;
    else
        return row.name;
}

template <TitledRow Row>
void PrintTo(const Row& row, std::ostream* os) {
    *os << RowTitle(row);
}

struct RowName {
    template <TitledRow Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return std::string(RowTitle(info.param));
    }
};

}  // namespace testing_support
