// A warm physics step allocates nothing: a truck on its wheels and ten crates resting in a
// trigger, stepped a hundred times while every allocation (ours and Bullet's) is counted.
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/scene/Time.hpp"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

/// Counting is off except while a test measures; then every allocation adds one.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

/// Out of line, so that the compiler does not pair a `delete` it sees with `free`.
[[gnu::noinline]] void release(void* p) noexcept {
    std::free(p);
}

void* bulletAllocate(std::size_t size) {
    return allocate(size);
}
void bulletFree(void* p) {
    release(p);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace hh::test {
namespace {

/// Counts the allocations made while it lives, Bullet's included.
class AllocationCount {
public:
    AllocationCount() {
        btAlignedAllocSetCustom(bulletAllocate, bulletFree);
        gAllocations = 0;
        gCounting = true;
    }
    ~AllocationCount() {
        gCounting = false;
        btAlignedAllocSetCustom(nullptr, nullptr);
    }
    long count() const { return gAllocations.load(); }
};

/// Counts the stay reports of its trigger.
class StayCount : public Component, public TriggerListener {
public:
    int staying = 0;
    void onTriggerStaying(const TriggerReport&) override { ++staying; }
};

using StepAllocation = PhysicsFixture;

TEST_F(StepAllocation, AWarmStepAllocatesNothing) {
    box("Floor", {0, -1, 0}, {200, 2, 200});
    auto& yard = triggerBox("Yard", {10, 1, 0}, {8, 2, 8}).addComponent<StayCount>();
    for (int i = 0; i < 10; ++i)
        box("Crate", {7.0f + (i % 5) * 1.5f, 0.5f, -1.5f + (i / 5) * 3.0f}, {1, 1, 1}, 20);
    Ref<SceneObject> truck = world.engine().instantiate("TestTruck", {-5, 1.1f, 0}, {});
    ASSERT_TRUE(truck);
    auto wheels = truck->componentsInChildren<Wheel>();
    ASSERT_EQ(wheels.size(), 6u);
    for (auto& w : wheels)
        w->motorTorque = 50; // the truck creeps, so its wheels and contacts stay busy
    world.simulate(2);

    PhysicsWorld& physics = scene().system<PhysicsWorld>();
    yard.staying = 0;
    long allocations = 0;
    {
        AllocationCount counting;
        for (int i = 0; i < 100; ++i)
            physics.physicsStep(Time::kPhysicsStep);
        allocations = counting.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(yard.staying, 100 * 10) << "every crate stayed in the yard, reported each step";
    EXPECT_TRUE(wheels[0]->isGrounded()) << "the truck was on its wheels throughout";
}

} // namespace
} // namespace hh::test
