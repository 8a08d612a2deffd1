#include "api/redact.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcCorvanta, "corvanta.net")

namespace {

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

const QList<Rule>& rules() {
    static const QString secretNames =
        QStringLiteral("access_token|refresh_token|provider_token|provider_refresh_token|token|password|"
                       "code_verifier|auth_code|apikey|code");
    static const QList<Rule> list{
        {QRegularExpression(QStringLiteral(R"re((authorization|apikey)(["']?\s*[:=]\s*["']?)(bearer\s+)?[^\s"',;]+)re"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1\\2[redacted]")},
        {QRegularExpression(QStringLiteral(R"re(bearer\s+[A-Za-z0-9._~+/=-]+)re"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("Bearer [redacted]")},
        {QRegularExpression(QStringLiteral(R"re("(%1)"\s*:\s*"(?:[^"\\]|\\.)*")re").arg(secretNames),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\"\\1\":\"[redacted]\"")},
        {QRegularExpression(QStringLiteral(R"re(([?&](?:%1)=)[^&\s#]*)re").arg(secretNames),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1[redacted]")},
        {QRegularExpression(QStringLiteral(R"re(eyJ[A-Za-z0-9_-]*\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)re")),
         QStringLiteral("[redacted]")},
    };
    return list;
}

} // namespace

QString redactSecrets(const QString& text) {
    QString result = text;
    for (const Rule& rule : rules())
        result.replace(rule.pattern, rule.replacement);
    return result;
}

void logDiagnostic(const QString& line) {
    qCWarning(lcCorvanta).noquote() << redactSecrets(line);
}
