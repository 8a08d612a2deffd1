#include "backendfixture.h"

#include <gmock/gmock.h>

using namespace backendtest;
using core::Json;

namespace {

TEST(ServerTest, ASecondBackendCannotShareThePort) {
    const TestBackend first;
    auto options = TestBackend::testOptions();
    options.port = first.port();
    backend::BackendServer second(options);
    EXPECT_THROW(second.start(), std::runtime_error);
    EXPECT_EQ(first.get("/").status, 200);
}

TEST(ServerTest, UnknownPathsAnswerJson) {
    const TestBackend backend;
    for (const char* path : {"/nowhere", "/functions/v1/canadian-api/no-such-endpoint"}) {
        const HttpReply reply = backend.get(path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.json, Json({{"error", "Not found"}})) << path;
    }
}

TEST(ServerTest, LatencyDelaysEveryReply) {
    auto options = TestBackend::testOptions();
    options.latencyMs = 150;
    const TestBackend backend(options);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(backend.get("/").status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
}

TEST(ServerTest, TheOriginNamesTheBoundLoopbackPort) {
    const TestBackend backend;
    EXPECT_EQ(backend.origin(), "http://127.0.0.1:" + std::to_string(backend.port()));
    EXPECT_GT(backend.port(), 0);
}

} // namespace
