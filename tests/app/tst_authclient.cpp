#include "api/transporterrors.h"
#include "auth/authclient.h"
#include "auth/authrefusal.h"
#include "auth/pkce.h"
#include "auth/sessionvault.h"
#include "stubserver.h"
#include "testsupport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

std::string tokenReply(const std::string& access, const std::string& refresh, qint64 expiresIn,
                       std::optional<qint64> expiresAt = std::nullopt) {
    core::Json reply{{"access_token", access},
                     {"token_type", "bearer"},
                     {"expires_in", expiresIn},
                     {"refresh_token", refresh},
                     {"user", {{"id", "u1"}, {"email", "ada@example.com"}}}};
    if (expiresAt)
        reply["expires_at"] = *expiresAt;
    return reply.dump();
}

struct Recorded {
    AuthEvent event;
    std::optional<AuthSession> session;
};

} // namespace

class TestAuthClient : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AuthClient> makeClient(AuthTimings timings = {}) {
        auto client = std::make_unique<AuthClient>(m_http, uniqueVaultService(), timings);
        awaitSync(client->initialize(testSettings(m_stub->origin())));
        client->subscribe(this, [this](AuthEvent event, const std::optional<AuthSession>& session) {
            m_events.push_back({event, session});
        });
        return client;
    }

    void signIn(AuthClient& client, const std::string& reply) {
        m_stub->on("POST", "/auth/v1/token", StubReply::json(200, reply));
        awaitSync(client.signIn(QStringLiteral("ada@example.com"), QStringLiteral("pw-secret-1")));
    }

    static AuthTimings fastChecks() {
        AuthTimings timings;
        timings.checkInterval = 50ms;
        timings.requestDeadline = 2s;
        return timings;
    }

    std::unique_ptr<StubServer> m_stub;
    HttpClient m_http;
    std::vector<Recorded> m_events;

private Q_SLOTS:
    void init() {
        m_stub = std::make_unique<StubServer>();
        m_events.clear();
    }
    void cleanup() { m_stub.reset(); }

    void pkceVerifierAndChallenge() {
        const QString verifier = pkce::generateVerifier();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{112}$")).match(verifier).hasMatch());
        QVERIFY(pkce::generateVerifier() != verifier);
        // The worked example of RFC 7636, appendix B.
        QCOMPARE(pkce::challengeFor(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
                 QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    }

    void vaultKeyComesFromTheFirstHostLabel() {
        QCOMPARE(SessionVault::keyFor(QStringLiteral("https://abcdefgh.supabase.co")),
                 QStringLiteral("sb-abcdefgh-auth-token"));
        QCOMPARE(SessionVault::keyFor(QStringLiteral("http://127.0.0.1:54321")), QStringLiteral("sb-127-auth-token"));
    }

    void newListenerIsToldTheCurrentStateAtOnce() {
        auto client = makeClient();
        QCOMPARE(m_events.size(), 1u);
        QCOMPARE(m_events[0].event, AuthEvent::initialSession);
        QVERIFY(!m_events[0].session);

        signIn(*client, tokenReply("access-1", "refresh-1", 3600));
        std::vector<Recorded> late;
        {
            QObject context;
            client->subscribe(&context, [&late](AuthEvent event, const std::optional<AuthSession>& session) {
                late.push_back({event, session});
            });
            QCOMPARE(late.size(), 1u);
            QCOMPARE(late[0].event, AuthEvent::initialSession);
            QCOMPARE(late[0].session->accessToken, QStringLiteral("access-1"));
        }
        awaitSync(client->signOut());
        QCOMPARE(late.size(), 1u); // its context is gone
        QCOMPARE(m_events.back().event, AuthEvent::signedOut);
    }

    void signInSendsThePasswordGrant() {
        auto client = makeClient();
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        signIn(*client, tokenReply("access-1", "refresh-1", 3600));

        const auto requests = m_stub->requestsTo("/auth/v1/token");
        QCOMPARE(requests.size(), 1u);
        const RecordedRequest& request = requests[0];
        QCOMPARE(request.target, std::string("/auth/v1/token?grant_type=password"));
        QCOMPARE(request.header("apikey"), stubAnonKey.toStdString());
        QCOMPARE(request.header("Authorization"), "Bearer " + stubAnonKey.toStdString());
        QCOMPARE(request.header("X-Supabase-Api-Version"), std::string("2024-01-01"));
        QCOMPARE(request.header("Content-Type"), std::string("application/json;charset=UTF-8"));
        QCOMPARE(request.body,
                 std::string(R"({"email":"ada@example.com","password":"pw-secret-1","gotrue_meta_security":{}})"));

        const auto& session = client->currentSession();
        QVERIFY(session);
        QCOMPARE(session->accessToken, QStringLiteral("access-1"));
        QCOMPARE(session->email(), std::optional(QStringLiteral("ada@example.com")));
        QVERIFY(session->expiresAt >= before + 3600 && session->expiresAt <= before + 3602);
        QCOMPARE(m_events.back().event, AuthEvent::signedIn);
        QCOMPARE(m_events.back().session, session);
    }

    void refusalsCarryTheServiceMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("message") << 400 << R"({"code":"invalid_credentials","message":"Invalid login credentials"})"
                                 << "Invalid login credentials";
        QTest::newRow("msg first") << 400
                                   << R"({"code":400,"error_code":"x","msg":"Email not confirmed","message":"m"})"
                                   << "Email not confirmed";
        QTest::newRow("error_description before error")
            << 400 << R"({"error":"invalid_grant","error_description":"Refresh token is not valid"})"
            << "Refresh token is not valid";
        QTest::newRow("error") << 429 << R"({"error":"over_request_rate_limit"})"
                               << "over_request_rate_limit";
        QTest::newRow("body text") << 503 << "upstream unavailable"
                                   << "upstream unavailable";
    }
    void refusalsCarryTheServiceMessage() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, message);
        auto client = makeClient();
        m_stub->on("POST", "/auth/v1/token", StubReply::json(status, body.toStdString()));
        try {
            awaitSync(client->signIn(QStringLiteral("ada@example.com"), QStringLiteral("wrong")));
            QFAIL("sign-in did not fail");
        } catch (const AuthRefusal& refusal) {
            QCOMPARE(refusal.statusCode(), status);
            QCOMPARE(QString::fromStdString(refusal.message()), message);
        }
        QVERIFY(!client->currentSession());
        QCOMPARE(m_events.size(), 1u);
    }

    void unreachableServiceIsNoRefusal() {
        auto client = makeClient();
        m_stub->stop();
        QVERIFY_THROWS_EXCEPTION(TransportError,
                                 awaitSync(client->signIn(QStringLiteral("a@b.c"), QStringLiteral("x"))));
    }

    void signUpSendsChallengeAndRedirect() {
        auto client = makeClient();
        m_stub->on("POST", "/auth/v1/signup", StubReply::json(200, R"({"id":"u1","email":"ada@example.com"})"));
        const auto session = awaitSync(client->signUp(QStringLiteral("ada@example.com"), QStringLiteral("pw-secret-1"),
                                                      QStringLiteral("https://corvantaapi.test/dashboard")));
        QVERIFY(!session);
        QVERIFY(!client->currentSession());
        QCOMPARE(m_events.size(), 1u);

        const RecordedRequest request = m_stub->requestsTo("/auth/v1/signup").at(0);
        QCOMPARE(request.target, std::string("/auth/v1/signup?redirect_to=https%3A%2F%2Fcorvantaapi.test%2Fdashboard"));
        const core::Json body = core::Json::parse(request.body);
        std::vector<std::string> keys;
        for (const auto& [key, value] : body.items())
            keys.push_back(key);
        QCOMPARE(keys, (std::vector<std::string>{"email", "password", "data", "gotrue_meta_security", "code_challenge",
                                                 "code_challenge_method"}));
        QCOMPARE(body["code_challenge_method"], core::Json("s256"));
        const QString challenge = QString::fromStdString(body["code_challenge"].get<std::string>());
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}$")).match(challenge).hasMatch());

        // The confirmation link's code is traded with the verifier behind that challenge.
        m_stub->on("POST", "/auth/v1/token", StubReply::json(200, tokenReply("access-2", "refresh-2", 3600)));
        awaitSync(client->exchangeCodeForSession(QStringLiteral("code-1")));
        const RecordedRequest exchange = m_stub->requestsTo("/auth/v1/token").at(0);
        QCOMPARE(exchange.target, std::string("/auth/v1/token?grant_type=pkce"));
        const core::Json exchanged = core::Json::parse(exchange.body);
        QCOMPARE(exchanged["auth_code"], core::Json("code-1"));
        QCOMPARE(pkce::challengeFor(QString::fromStdString(exchanged["code_verifier"].get<std::string>())), challenge);
        QCOMPARE(m_events.back().event, AuthEvent::signedIn);
        QCOMPARE(client->currentSession()->accessToken, QStringLiteral("access-2"));
        awaitSync(client->signOut());
    }

    void signUpThatReturnsASessionSignsIn() {
        auto client = makeClient();
        m_stub->on("POST", "/auth/v1/signup", StubReply::json(200, tokenReply("access-3", "refresh-3", 3600)));
        const auto session = awaitSync(client->signUp(QStringLiteral("ada@example.com"), QStringLiteral("pw-secret-1"),
                                                      QStringLiteral("https://corvantaapi.test/dashboard")));
        QVERIFY(session);
        QCOMPARE(m_events.back().event, AuthEvent::signedIn);
        QCOMPARE(client->currentSession(), session);
        awaitSync(client->signOut());
    }

    void signOutClearsLocallyWhateverTheServerSays_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::newRow("204") << 204 << false;
        QTest::newRow("401") << 401 << false;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
        QTest::newRow("connection dropped") << 200 << true;
    }
    void signOutClearsLocallyWhateverTheServerSays() {
        QFETCH(int, status);
        QFETCH(bool, drop);
        auto client = makeClient();
        signIn(*client, tokenReply("access-1", "refresh-1", 3600));
        m_stub->on("POST", "/auth/v1/logout",
                   StubReply{status, "application/json", drop ? std::string(50, ' ') : "", 0ms, drop});
        awaitSync(client->signOut());
        QVERIFY(!client->currentSession());
        QCOMPARE(m_events.back().event, AuthEvent::signedOut);
        QVERIFY(!m_events.back().session);
        const RecordedRequest request = m_stub->requestsTo("/auth/v1/logout").at(0);
        QCOMPARE(request.target, std::string("/auth/v1/logout?scope=global"));
        QCOMPARE(request.header("Authorization"), std::string("Bearer access-1"));
    }

    void refreshesBeforeExpiry() {
        auto client = makeClient(fastChecks());
        m_stub->on("POST", "/auth/v1/token", [](const RecordedRequest& request) {
            if (request.target.find("grant_type=refresh_token") != std::string::npos)
                return StubReply::json(200, tokenReply("access-2", "refresh-2", 3600));
            return StubReply::json(200, tokenReply("access-1", "refresh-1", 60));
        });
        awaitSync(client->signIn(QStringLiteral("ada@example.com"), QStringLiteral("pw-secret-1")));
        QVERIFY(waitUntil([&] { return m_events.back().event == AuthEvent::tokenRefreshed; }));
        QCOMPARE(client->currentSession()->accessToken, QStringLiteral("access-2"));
        QCOMPARE(m_events.back().session->refreshToken, QStringLiteral("refresh-2"));

        const auto refreshes = m_stub->requestsTo("/auth/v1/token");
        const RecordedRequest& refresh = refreshes.at(1);
        QCOMPARE(refresh.target, std::string("/auth/v1/token?grant_type=refresh_token"));
        QCOMPARE(refresh.body, std::string(R"({"refresh_token":"refresh-1"})"));
        QCOMPARE(refresh.header("Authorization"), "Bearer " + stubAnonKey.toStdString());
        QTest::qWait(300);
        QCOMPARE(m_stub->requestsTo("/auth/v1/token").size(), 2u); // the new token is far from expiry
    }

    void neverTwoRefreshesAtOnce() {
        auto client = makeClient(fastChecks());
        signIn(*client, tokenReply("access-1", "refresh-1", 60));
        m_stub->on("POST", "/auth/v1/token",
                   StubReply{200, "application/json", tokenReply("access-2", "refresh-2", 3600), 800ms});
        QVERIFY(waitUntil([&] { return m_events.back().event == AuthEvent::tokenRefreshed; }));
        QCOMPARE(m_stub->requestsTo("/auth/v1/token").size(), 2u);
    }

    // The timers stand still while the machine sleeps; a thread that blocks looks the same to them.
    void wakeFromSleepChecksAtOnce() {
        AuthTimings timings;
        timings.checkInterval = std::chrono::hours(1);
        timings.wakeWatchInterval = 100ms;
        auto client = makeClient(timings);
        signIn(*client, tokenReply("access-1", "refresh-1", 60));
        m_stub->on("POST", "/auth/v1/token", StubReply::json(200, tokenReply("access-2", "refresh-2", 3600)));
        QTest::qWait(500);
        QCOMPARE(m_stub->requestsTo("/auth/v1/token").size(), 1u);
        QThread::msleep(600);
        QVERIFY(waitUntil([&] { return m_events.back().event == AuthEvent::tokenRefreshed; }, 2000));
        QCOMPARE(client->currentSession()->accessToken, QStringLiteral("access-2"));
    }

    void networkFailureKeepsEvenAnExpiredSession() {
        auto client = makeClient(fastChecks());
        const qint64 past = QDateTime::currentSecsSinceEpoch() - 5;
        signIn(*client, tokenReply("access-1", "refresh-1", 3600, past));
        m_stub->on("POST", "/auth/v1/token", StubReply{200, "application/json", std::string(80, ' '), 0ms, true});
        QVERIFY(waitUntil([&] { return m_stub->requestsTo("/auth/v1/token").size() >= 4; }));
        QVERIFY(client->currentSession());
        QCOMPARE(m_events.back().event, AuthEvent::signedIn);
    }

    void serverTroubleKeepsEvenAnExpiredSession() {
        auto client = makeClient(fastChecks());
        signIn(*client, tokenReply("access-1", "refresh-1", 3600, QDateTime::currentSecsSinceEpoch() - 5));
        m_stub->on("POST", "/auth/v1/token", StubReply::json(503, R"({"message":"unavailable"})"));
        QVERIFY(waitUntil([&] { return m_stub->requestsTo("/auth/v1/token").size() >= 4; }));
        QVERIFY(client->currentSession());
    }

    void refusalSignsOutOnlyOnceTheTokenExpired() {
        auto client = makeClient(fastChecks());
        const qint64 soon = QDateTime::currentSecsSinceEpoch() + 2;
        signIn(*client, tokenReply("access-1", "refresh-1", 3600, soon));
        m_stub->on("POST", "/auth/v1/token",
                   StubReply::json(400, R"({"code":"refresh_token_not_found","message":"Invalid Refresh Token"})"));
        QVERIFY(waitUntil([&] { return m_stub->requestsTo("/auth/v1/token").size() >= 4; }));
        if (QDateTime::currentSecsSinceEpoch() < soon)
            QVERIFY(client->currentSession());
        QVERIFY(waitUntil([&] { return !client->currentSession(); }, 6000));
        QVERIFY(QDateTime::currentSecsSinceEpoch() >= soon);
        QCOMPARE(m_events.back().event, AuthEvent::signedOut);
    }

    void secondInitializeIsSkipped() {
        auto client = makeClient();
        StubServer other;
        awaitSync(client->initialize(testSettings(other.origin())));
        signIn(*client, tokenReply("access-1", "refresh-1", 3600));
        QCOMPARE(m_stub->requestsTo("/auth/v1/token").size(), 1u);
        QVERIFY(other.requests().empty());
        awaitSync(client->signOut());
    }

    void recoveredSessionIsRefreshedAtStartWhenClose() {
        if (!keychainAvailable())
            QSKIP("No OS keychain answers here (run through scripts/test for a private Secret Service)");
        const QString service = uniqueVaultService();
        AuthSession stored;
        stored.accessToken = QStringLiteral("access-old");
        stored.refreshToken = QStringLiteral("refresh-old");
        stored.expiresIn = 3600;
        stored.expiresAt = QDateTime::currentSecsSinceEpoch() + 30;
        stored.user = core::Json{{"email", "ada@example.com"}};
        const SessionVault vault(service, SessionVault::keyFor(m_stub->origin()));
        awaitSync(vault.saveSession(stored));

        m_stub->on("POST", "/auth/v1/token", StubReply::json(200, tokenReply("access-new", "refresh-new", 3600)));
        AuthClient client(m_http, service);
        awaitSync(client.initialize(testSettings(m_stub->origin())));
        QCOMPARE(client.currentSession()->accessToken, QStringLiteral("access-new"));
        QCOMPARE(m_stub->requestsTo("/auth/v1/token").at(0).body, std::string(R"({"refresh_token":"refresh-old"})"));
        // The client writes without waiting; another vault sees the write once it is done.
        QVERIFY(waitUntil([&] {
            const auto kept = awaitSync(vault.loadSession());
            return kept && kept->refreshToken == QStringLiteral("refresh-new");
        }));
        awaitSync(client.signOut());
        QVERIFY(waitUntil([&] { return !awaitSync(vault.loadSession()); }));
    }
};

QTEST_GUILESS_MAIN(TestAuthClient)
#include "tst_authclient.moc"
