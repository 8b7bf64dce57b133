// What a descriptor holds for reading at this moment.
#pragma once

#include <cstdint>
#include <vector>

namespace komm {

// Reads the bytes that wait on the descriptor now, without waiting for more.
std::vector<std::uint8_t> TakeWaitingInput(int fd);

}  // namespace komm
