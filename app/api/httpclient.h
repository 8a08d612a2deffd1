#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

/** Request or response headers, in order, names as sent. */
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

/** @brief A complete HTTP response, whatever its status. */
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    /** The first header of that name (case-insensitive), or an empty array. */
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
    /**
     * The body decoded by the charset of Content-Type; ISO-8859-1 when none is named, except
     * JSON (application/json or +json), which is UTF-8 when none is named. An unknown charset
     * falls back on the same defaults.
     */
    [[nodiscard]] QString text() const;
};

/** No deadline: wait as long as the response takes. */
inline constexpr std::optional<std::chrono::milliseconds> noDeadline = std::nullopt;

/**
 * @brief GET and POST over one QNetworkAccessManager. Any status is a response; only a passed
 * deadline (TimeoutError), a failed connection (TransportError) or a reply past the size cap
 * (ResponseTooLargeError) is raised. The deadline bounds the whole response, not only silence.
 */
class HttpClient : public QObject {
    Q_OBJECT
public:
    /** No answer of the service comes near this; a larger reply would only fill the memory. */
    static constexpr qint64 defaultMaxResponseBytes = 32 * 1024 * 1024;

    /** @param maxResponseBytes replies with a larger body are aborted unread. */
    explicit HttpClient(qint64 maxResponseBytes = defaultMaxResponseBytes, QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders headers,
                                                std::optional<std::chrono::milliseconds> deadline);
    [[nodiscard]] QCoro::Task<HttpResponse> post(QUrl url, HttpHeaders headers, QByteArray body,
                                                 std::optional<std::chrono::milliseconds> deadline);

private:
    [[nodiscard]] QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                                                 std::optional<std::chrono::milliseconds> deadline);

    qint64 m_maxResponseBytes;
    QNetworkAccessManager m_manager;
};
