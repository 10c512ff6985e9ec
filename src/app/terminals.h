#pragma once

namespace camar {

// Which of the standard outputs are terminals, where a line may be drawn again in place.
struct Terminals {
    bool out = false;
    bool err = false;
};

}  // namespace camar
