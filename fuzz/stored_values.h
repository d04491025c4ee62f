// A preference store written from fuzz input: one value a line, "<key>\t<i|f|s>\t<value>".
// Lines of any other shape are skipped, so every input is some store.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/engine/core/format.h"
#include "platform/engine/core/prefs.h"

inline void FillStore(engine::PrefStore& store, const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto cells = engine::Split(line, '\t');
        if (cells.size() != 3 || cells[1].size() != 1) continue;
        const std::string& key = cells[0];
        const std::string& value = cells[2];
        switch (cells[1][0]) {
            case 'i': {
                long long v = 0;
                if (engine::ParseInt(value, &v) && v >= INT32_MIN && v <= INT32_MAX)
                    store.SetInt(key, static_cast<int>(v));
                break;
            }
            case 'f':  // any float a store can hold, infinities and NaN too
                store.SetFloat(key, std::strtof(value.c_str(), nullptr));
                break;
            case 's':
                store.SetString(key, value);
                break;
        }
    }
}
