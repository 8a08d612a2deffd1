#include "screens/loginscreenstate.h"

#include "core/text.h"

#include <QPointer>

namespace {

QString trimmed(const QString& text) {
    return QString::fromStdString(core::trim(text.toStdString()));
}

const std::vector<RegionChoice> kCanada{
    {"BC", "British Columbia"},
    {"AB", "Alberta"},
    {"SK", "Saskatchewan"},
    {"MB", "Manitoba"},
    {"ON", "Ontario"},
    {"QC", "Quebec"},
    {"NB", "New Brunswick"},
    {"NS", "Nova Scotia"},
    {"PE", "Prince Edward Island"},
    {"NL", "Newfoundland and Labrador"},
    {"NT", "Northwest Territories"},
    {"YT", "Yukon"},
    {"NU", "Nunavut"},
};

const std::vector<RegionChoice> kAustralia{
    {"NSW", "New South Wales"},
    {"VIC", "Victoria"},
    {"QLD", "Queensland"},
    {"WA", "Western Australia"},
    {"SA", "South Australia"},
    {"TAS", "Tasmania"},
    {"ACT", "Australian Capital Territory"},
    {"NT", "Northern Territory"},
};

const std::vector<RegionChoice> kUnitedStates{
    {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
    {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
    {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
    {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
    {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
    {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
    {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},
    {"TN", "Tennessee"},      {"TX", "Texas"},          {"UT", "Utah"},
    {"VT", "Vermont"},        {"VA", "Virginia"},       {"WA", "Washington"},
    {"WV", "West Virginia"},  {"WI", "Wisconsin"},      {"WY", "Wyoming"},
};

QVariantMap option(const QString& label, const QString& value) {
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

} // namespace

LoginScreenState::LoginScreenState(SignIn signIn, SignUp signUp, std::optional<QString> notice, QString websiteHost,
                                   QObject* parent)
    : QObject(parent), m_signIn(std::move(signIn)), m_signUp(std::move(signUp)), m_websiteHost(std::move(websiteHost)),
      m_notice(std::move(notice)) {}

const std::vector<RegionChoice>& LoginScreenState::regionChoices(const QString& country) {
    static const std::vector<RegionChoice> none;
    if (country == QStringLiteral("CA"))
        return kCanada;
    if (country == QStringLiteral("AU"))
        return kAustralia;
    if (country == QStringLiteral("US"))
        return kUnitedStates;
    return none;
}

QString LoginScreenState::regionLabelFor(const QString& country) {
    if (country == QStringLiteral("CA"))
        return QStringLiteral("Province or territory");
    if (country == QStringLiteral("AU"))
        return QStringLiteral("State or territory");
    if (country == QStringLiteral("US"))
        return QStringLiteral("State");
    return {};
}

QVariantList LoginScreenState::countryOptions() const {
    return {option(QStringLiteral("Canada"), QStringLiteral("CA")),
            option(QStringLiteral("Australia"), QStringLiteral("AU")),
            option(QStringLiteral("United States"), QStringLiteral("US")),
            option(QStringLiteral("Other"), QStringLiteral("OTHER"))};
}

QVariantList LoginScreenState::regionOptions() const {
    QVariantList options;
    for (const RegionChoice& choice : regionChoices(country()))
        options.append(option(choice.name, choice.code));
    return options;
}

QString LoginScreenState::submitText() const {
    if (m_busy)
        return QStringLiteral("Please wait…");
    return m_signUpMode ? QStringLiteral("Create account") : QStringLiteral("Sign in");
}

QString LoginScreenState::modeSwitchText() const {
    return m_signUpMode ? QStringLiteral("Already have an account? Sign in")
                        : QStringLiteral("New to CorvantaAPI? Create an account");
}

QString LoginScreenState::accountLine() const {
    return QStringLiteral("Sign in with the same email and password as ") + m_websiteHost +
           QStringLiteral(". The app picks up your account and your keys automatically — there is no key to enter. "
                          "New accounts start with 1,000 free credits.");
}

QString LoginScreenState::versionLine() const {
    return QStringLiteral("CorvantaAPI v" CORVANTA_VERSION);
}

void LoginScreenState::setEmail(const QString& text) {
    if (text == m_email)
        return;
    m_email = text;
    emit formChanged();
}

void LoginScreenState::setPassword(const QString& text) {
    if (text == m_password)
        return;
    m_password = text;
    emit formChanged();
}

void LoginScreenState::setOtherRegion(const QString& text) {
    if (text == m_otherRegion)
        return;
    m_otherRegion = text;
    emit formChanged();
}

void LoginScreenState::setCountry(const QString& code) {
    if (m_busy)
        return;
    m_country = code.isEmpty() ? std::nullopt : std::optional(code);
    m_region.reset();
    emit formChanged();
}

void LoginScreenState::setRegion(const QString& code) {
    if (m_busy)
        return;
    m_region = code.isEmpty() ? std::nullopt : std::optional(code);
    emit formChanged();
}

void LoginScreenState::switchMode() {
    if (m_busy)
        return;
    m_signUpMode = !m_signUpMode;
    m_error.reset();
    m_notice.reset();
    emit formChanged();
}

void LoginScreenState::submit() {
    if (!m_busy)
        _submit();
}

QCoro::Task<> LoginScreenState::_submit() {
    const QString email = trimmed(m_email);
    const QString password = m_password;
    if (email.isEmpty() || password.isEmpty()) {
        m_error = QStringLiteral("Enter your email and password.");
        emit formChanged();
        co_return;
    }
    std::optional<QString> region;
    if (m_signUpMode) {
        if (!m_country) {
            m_error = QStringLiteral("Select your country.");
            emit formChanged();
            co_return;
        }
        if (*m_country == QStringLiteral("OTHER")) {
            const QString other = trimmed(m_otherRegion);
            if (!other.isEmpty())
                region = other;
        } else if (!m_region) {
            m_error = QStringLiteral("Select your ") + regionLabelFor(*m_country).toLower() + QLatin1Char('.');
            emit formChanged();
            co_return;
        } else {
            region = m_region;
        }
    }

    m_busy = true;
    m_error.reset();
    m_notice.reset();
    emit formChanged();

    QPointer self(this);
    std::optional<QString> failure;
    try {
        if (m_signUpMode) {
            const bool mustConfirm = co_await m_signUp(email, password, *m_country, region);
            if (!self)
                co_return;
            if (mustConfirm) {
                m_notice = QStringLiteral("Account created. Check your email to confirm it, then sign in.");
                m_signUpMode = false;
            }
        } else {
            co_await m_signIn(email, password);
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure)
        m_error = failure;
    m_busy = false;
    emit formChanged();
}
