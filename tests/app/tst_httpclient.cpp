#include "api/httpclient.h"
#include "api/transporterrors.h"
#include "stubserver.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

using namespace std::chrono_literals;

class TestHttpClient : public QObject {
    Q_OBJECT

private:
    HttpResponse get(const QString& path, std::optional<std::chrono::milliseconds> deadline = 5s) {
        return awaitSync(m_http.get(QUrl(m_stub.origin() + path), {}, deadline));
    }

    StubServer m_stub;
    HttpClient m_http;

private Q_SLOTS:
    void decodesBodyByCharset_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QString accented = QStringLiteral("Québec · 5 $");
        QTest::newRow("Latin-1 named") << QByteArray("text/plain; charset=ISO-8859-1") << accented.toLatin1()
                                       << accented;
        QTest::newRow("UTF-8 named, quoted")
            << QByteArray("application/json; charset=\"utf-8\"") << accented.toUtf8() << accented;
        QTest::newRow("JSON without charset is UTF-8")
            << QByteArray("application/json") << accented.toUtf8() << accented;
        QTest::newRow("problem+json without charset is UTF-8")
            << QByteArray("application/problem+json") << accented.toUtf8() << accented;
        QTest::newRow("text without charset is Latin-1")
            << QByteArray("text/html") << accented.toUtf8() << QString::fromLatin1(accented.toUtf8());
        QTest::newRow("no Content-Type is Latin-1") << QByteArray() << QByteArray("\xe9") << QStringLiteral("é");
        QTest::newRow("windows-1252 named")
            << QByteArray("text/plain; charset=windows-1252") << QByteArray("\x80") << QStringLiteral("€");
    }
    void decodesBodyByCharset() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_stub.on("GET", "/text", StubReply{200, contentType.toStdString(), body.toStdString()});
        const HttpResponse response = get(QStringLiteral("/text"));
        QCOMPARE(response.body, body);
        QCOMPARE(response.text(), text);
    }

    void everyStatusIsAResponse() {
        m_stub.on("GET", "/fail", StubReply::json(503, R"({"error":"down"})"));
        const HttpResponse response = get(QStringLiteral("/fail"));
        QCOMPARE(response.status, 503);
        QCOMPARE(response.text(), QStringLiteral(R"({"error":"down"})"));
        QCOMPARE(response.header("content-type"), QByteArray("application/json"));
    }

    void sendsHeadersAndBody() {
        m_stub.clearRequests();
        m_stub.on("POST", "/echo", StubReply::json(201, "{}"));
        const HttpResponse response =
            awaitSync(m_http.post(QUrl(m_stub.origin() + QStringLiteral("/echo?x=1")),
                                  {{"Content-Type", "application/json"}, {"X-Test", "yes"}}, R"({"a":1})", 5s));
        QCOMPARE(response.status, 201);
        const auto requests = m_stub.requestsTo("/echo");
        QCOMPARE(requests.size(), 1u);
        QCOMPARE(requests[0].method, std::string("POST"));
        QCOMPARE(requests[0].target, std::string("/echo?x=1"));
        QCOMPARE(requests[0].header("x-test"), std::string("yes"));
        QCOMPARE(requests[0].body, std::string(R"({"a":1})"));
    }

    void stalledReplyTimesOut() {
        m_stub.on("GET", "/stall", StubReply{200, "application/json", "{}", 3s});
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(TimeoutError, get(QStringLiteral("/stall"), 300ms));
        QVERIFY(clock.elapsed() < 2000);
    }

    // A body that keeps trickling in never goes silent, yet the deadline still ends the wait.
    void deadlineBoundsTheWholeResponse() {
        m_stub.on("GET", "/drip", StubReply{200, "text/plain", std::string(100, 'x'), 0ms, false, 50ms});
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(TimeoutError, get(QStringLiteral("/drip"), 600ms));
        QVERIFY(clock.elapsed() < 2500);
    }

    void noDeadlineWaitsForSlowReplies() {
        m_stub.on("GET", "/slow", StubReply{200, "text/plain", "late", 700ms});
        QCOMPARE(get(QStringLiteral("/slow"), noDeadline).text(), QStringLiteral("late"));
    }

    void connectionDroppedMidBodyIsATransportError() {
        m_stub.on(
            "GET", "/drop",
            StubReply{200, "application/json", std::string(R"({"balance":)") + std::string(200, '1') + "}", 0ms, true});
        QVERIFY_THROWS_EXCEPTION(TransportError, get(QStringLiteral("/drop")));
    }

    // A reply past the cap is cut off unread, whether its length is declared or it streams in chunks.
    void repliesPastTheCapAreRefused_data() {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("declared length") << false;
        QTest::newRow("chunked") << true;
    }
    void repliesPastTheCapAreRefused() {
        QFETCH(bool, chunked);
        constexpr qint64 cap = 16 * 1024;
        HttpClient capped(cap);
        StubReply big{200, "application/json", std::string(4 * cap, 'x')};
        big.chunked = chunked;
        m_stub.on("GET", "/big", big);
        StubReply fits{200, "application/json", std::string(cap, 'y')};
        fits.chunked = chunked;
        m_stub.on("GET", "/fits", fits);

        const QUrl url(m_stub.origin() + QStringLiteral("/big"));
        std::optional<std::string> refusal;
        try {
            awaitSync(capped.get(url, {}, 5s));
        } catch (const ResponseTooLargeError& error) {
            refusal = error.what();
        }
        QCOMPARE(refusal, std::optional<std::string>("The server's reply was larger than 16 KB, so it was not read."));
        // A reply of exactly the cap is read whole; the client keeps working after a refusal.
        QCOMPARE(awaitSync(capped.get(QUrl(m_stub.origin() + QStringLiteral("/fits")), {}, 5s)).body.size(), cap);
    }

    void refusedConnectionIsATransportError() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort));
        QVERIFY_THROWS_EXCEPTION(TransportError, awaitSync(m_http.get(url, {}, 5s)));
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
