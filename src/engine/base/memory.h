#pragma once

namespace engine {

/// Hands the memory that the process has freed, and that its allocator keeps for later, back to the system: the
/// allocator gives back by itself only what lies at the top of a pool. Call it where much has just been freed; it
/// takes a few milliseconds. Does nothing where the allocator cannot do it.
///
/// Every program of the engine also starts with its allocator set up for loading level after level (memory.cpp):
/// left as it is, the allocator gives each thread that allocates at a busy moment a pool of its own and keeps in each
/// pool what was freed there, and it raises the size above which a block is mapped apart each time such a block is
/// freed, so that later large blocks (a decoded picture, a model's file) fill the pools too. Level after level, the
/// memory that the process holds then grows though what it uses does not.
void ReleaseFreedMemory();

}  // namespace engine
