#include "api/httpclient.h"

#include "api/redact.h"
#include "api/transporterrors.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTimer>

namespace {

struct ContentType {
    QByteArray mediaType;
    QByteArray charset;
};

ContentType parseContentType(const QByteArray& value) {
    ContentType result;
    const QList<QByteArray> parts = value.split(';');
    result.mediaType = parts.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray charset = parameter.mid(equals + 1).trimmed();
        if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
            charset = charset.mid(1, charset.size() - 2);
        result.charset = charset;
    }
    return result;
}

bool isJson(const QByteArray& mediaType) {
    return mediaType == "application/json" || mediaType.endsWith("+json");
}

// A status-less reply, or one cut off by the connection, never became a whole response.
bool isTransportFailure(const QNetworkReply& reply, bool hasStatus) {
    const auto error = reply.error();
    if (error == QNetworkReply::NoError)
        return !hasStatus;
    return !hasStatus || error < QNetworkReply::ProxyConnectionRefusedError;
}

} // namespace

QByteArray HttpResponse::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString HttpResponse::text() const {
    const ContentType type = parseContentType(header("Content-Type"));
    if (!type.charset.isEmpty()) {
        QStringDecoder decoder(type.charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    // Servers name no charset for JSON, whose encoding is UTF-8 by definition; reading it as
    // ISO-8859-1 would garble every non-ASCII character of an answer.
    if (isJson(type.mediaType))
        return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}

HttpClient::HttpClient(qint64 maxResponseBytes, QObject* parent)
    : QObject(parent), m_maxResponseBytes(maxResponseBytes) {
    // A redirect to another origin would carry the bearer token there.
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, HttpHeaders headers,
                                          std::optional<std::chrono::milliseconds> deadline) {
    co_return co_await send("GET", std::move(url), std::move(headers), {}, deadline);
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, HttpHeaders headers, QByteArray body,
                                           std::optional<std::chrono::milliseconds> deadline) {
    co_return co_await send("POST", std::move(url), std::move(headers), std::move(body), deadline);
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                                           std::optional<std::chrono::milliseconds> deadline) {
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    const QPointer<QNetworkReply> reply = method == "GET" ? m_manager.get(request) : m_manager.post(request, body);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });

    // A declared length past the cap is refused before its body comes; an undeclared one is
    // counted as it arrives.
    bool tooLarge = false;
    const auto capSize = [this, &tooLarge, reply] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!tooLarge && (declared.toLongLong() > m_maxResponseBytes || reply->bytesAvailable() > m_maxResponseBytes)) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, capSize);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, capSize);

    bool timedOut = false;
    QTimer deadlineTimer;
    if (deadline) {
        deadlineTimer.setSingleShot(true);
        QObject::connect(&deadlineTimer, &QTimer::timeout, reply, [&timedOut, reply] {
            timedOut = true;
            reply->abort();
        });
        deadlineTimer.start(*deadline);
    }

    QPointer<HttpClient> self(this);
    co_await reply.data();
    deadlineTimer.stop();
    if (!self || !reply)
        throw TransportError("The HTTP client was closed before the response arrived");
    if (timedOut)
        throw TimeoutError();
    if (tooLarge) {
        logDiagnostic(QStringLiteral("%1 %2 refused: the reply is larger than %3 bytes")
                          .arg(QString::fromLatin1(method), url.toDisplayString(QUrl::RemoveQuery))
                          .arg(m_maxResponseBytes));
        throw ResponseTooLargeError(m_maxResponseBytes);
    }

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportFailure(*reply, statusAttribute.isValid())) {
        const QString message = redactSecrets(reply->errorString());
        logDiagnostic(QStringLiteral("%1 %2 failed: %3")
                          .arg(QString::fromLatin1(method), url.toDisplayString(QUrl::RemoveQuery), message));
        throw TransportError(message.toStdString());
    }

    HttpResponse response;
    response.status = statusAttribute.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}
