#pragma once
// A table case's label as a test name: gtest takes letters, digits and '_' only.
#include <cctype>
#include <string>

namespace qv::bridge::test {

struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char ch : info.param.label)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    }
};

}  // namespace qv::bridge::test
