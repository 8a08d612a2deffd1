#include "comapartment.h"

#include <objbase.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <ios>
#include <thread>

namespace {

HRESULT apartmentOf(APTTYPE& type) {
    APTTYPEQUALIFIER qualifier;
    return CoGetApartmentType(&type, &qualifier);
}

// Each case runs on a thread of its own, so that no case meets another's apartment.
template <typename Body>
void onNewThread(Body body) {
    std::thread(body).join();
}

TEST(ComApartment, EntersTheSingleThreadedApartmentThatOleJoinsAndLeavesIt) {
    onNewThread([] {
        {
            const winhost::ComApartment com;
            EXPECT_TRUE(com.entered());
            APTTYPE type;
            ASSERT_EQ(apartmentOf(type), S_OK);
            EXPECT_TRUE(type == APTTYPE_STA || type == APTTYPE_MAINSTA) << type;
            // Qt's Windows platform calls OleInitialize on its GUI thread: it must find an apartment it can join.
            const HRESULT ole = OleInitialize(nullptr);
            EXPECT_TRUE(SUCCEEDED(ole)) << std::hex << ole;
            if (SUCCEEDED(ole))
                OleUninitialize();
        }
        APTTYPE type;
        EXPECT_EQ(apartmentOf(type), CO_E_NOTINITIALIZED);
    });
}

TEST(ComApartment, LeavesAThreadAlreadyInTheMultithreadedApartmentAsItIs) {
    onNewThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        {
            const winhost::ComApartment com;
            EXPECT_FALSE(com.entered());
        }
        APTTYPE type;
        ASSERT_EQ(apartmentOf(type), S_OK);
        EXPECT_EQ(type, APTTYPE_MTA);
        // What Qt's OleInitialize would meet had the host chosen this apartment.
        EXPECT_EQ(OleInitialize(nullptr), RPC_E_CHANGED_MODE);
        CoUninitialize();
    });
}

} // namespace
