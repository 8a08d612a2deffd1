#include "api/redact.h"

#include <QtTest>

class TestRedact : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void removesSecrets_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("kept");
        QTest::newRow("authorization header") << "Authorization: Bearer abc.def-123"
                                              << "abc.def-123"
                                              << "Authorization";
        QTest::newRow("bare bearer") << "sent bearer s3cr3tT0ken to the server"
                                     << "s3cr3tT0ken"
                                     << "to the server";
        QTest::newRow("apikey header") << "apikey: anon-key-9 and more"
                                       << "anon-key-9"
                                       << "and more";
        QTest::newRow("jwt anywhere") << "token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl seen"
                                      << "eyJhbGciOiJIUzI1NiJ9"
                                      << "seen";
        QTest::newRow("json access token") << R"({"access_token":"at-1","email":"a@b.c"})"
                                           << "at-1"
                                           << "a@b.c";
        QTest::newRow("json refresh token") << R"({"refresh_token" : "rt-1"})"
                                            << "rt-1"
                                            << "refresh_token";
        QTest::newRow("json password with escapes") << "{\"password\":\"hun\\\"ter2\"}"
                                                    << "ter2"
                                                    << "password";
        QTest::newRow("json verifier") << R"({"auth_code":"c-1","code_verifier":"v-1"})"
                                       << "v-1"
                                       << "auth_code";
        QTest::newRow("query password") << "POST /token?grant_type=password&password=hunter2 failed"
                                        << "hunter2"
                                        << "grant_type=password";
        QTest::newRow("query code") << "https://corvantaapi.test/dashboard?code=abc123#x"
                                    << "abc123"
                                    << "dashboard";
    }
    void removesSecrets() {
        QFETCH(QString, line);
        QFETCH(QString, secret);
        QFETCH(QString, kept);
        const QString redacted = redactSecrets(line);
        QVERIFY2(!redacted.contains(secret), qPrintable(redacted));
        QVERIFY2(redacted.contains(kept), qPrintable(redacted));
    }

    void leavesPlainLinesAlone() {
        const QString line =
            QStringLiteral("GET http://127.0.0.1:54321/functions/v1/canadian-api/credits failed: Connection refused");
        QCOMPARE(redactSecrets(line), line);
    }
};

QTEST_GUILESS_MAIN(TestRedact)
#include "tst_redact.moc"
