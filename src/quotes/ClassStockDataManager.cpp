#include "quotes/ClassStockDataManager.h"

#include "app/App.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "quotes/ClassPriceUpdateTimer.h"
#include "quotes/ClassStockSocket.h"
#include "quotes/QuotePrefs.h"
#include "statusmenu/MenuUpdater.h"

#include <QStringMatcher>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QString kComma = QStringLiteral(",");
const QString kNil = QStringLiteral("Nil");

// Display patterns of the data set's numbers.
const QString kPricePattern = QStringLiteral("###,###.00");
const QString kVolumePattern = QStringLiteral("###,###,###,###");
const QString kChangePattern = QStringLiteral("+###,###.00;-###,###.00;###,###.00");
const QString kPercentPattern = QStringLiteral("+###,###.00%;-###,###.00%;###,###.00%");

// Within this many seconds of now a quote date is shown as its weekday name.
constexpr qint64 kWeekdayWindowSeconds = 4 * 24 * 60 * 60;

// The quote request of one symbol. The symbol goes exactly as stored; the HTTP layer encodes only
// what may not appear raw in a request target.
QString RequestURL(const QString &symbol)
{
    return theApp().Services().quoteserver + QStringLiteral("/d/quotes.csv?s=") + symbol +
           QStringLiteral("&f=sl1d1t1c1ohgv&e=.csv");
}

// The record that stands in for a symbol the service does not know.
QString DefaultRecord(const QString &symbol)
{
    return symbol + QStringLiteral(",0.00,N/A,N/A,0.00,0.00,0.00,0.00,0");
}

// A text over the characters of view, without copying them; valid while view's text lives.
QString Raw(QStringView view)
{
    return QString::fromRawData(view.data(), view.size());
}

// The n-th field (from 1) of list cut at commas; the empty text beyond the last field.
QStringView FieldAt(QStringView list, int n)
{
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype comma = list.indexOf(u',', start);
        if (comma < 0)
            return QStringView();
        start = comma + 1;
    }
    const qsizetype comma = list.indexOf(u',', start);
    return list.mid(start, (comma < 0 ? list.size() : comma) - start);
}

// The first count fields of record cut at commas, in one pass; missing fields are empty.
void CutFields(QStringView record, QStringView *fields, int count)
{
    qsizetype start = 0;
    for (int i = 0; i < count; ++i) {
        if (start > record.size()) {
            fields[i] = QStringView();
            continue;
        }
        const qsizetype comma = record.indexOf(u',', start);
        const qsizetype end = comma < 0 ? record.size() : comma;
        fields[i] = record.mid(start, end - start);
        start = end + 1;
    }
}

// The display name of a reply's symbol: the name at the position of its first occurrence in the
// symbol list, the empty text when it is not listed or the name list is shorter.
QString DisplayName(const QString &symbol)
{
    const QString symbols = quotes::Pref(QStringLiteral("stocksymbols"));
    const QChar *const end = symbols.constEnd();
    const QChar *start = symbols.constBegin();
    int position = 1;
    for (const QChar *p = start;; ++p) {
        if (p != end && *p != u',')
            continue;
        // Letter case is ignored one character for one, so texts of different lengths differ.
        if (p - start == symbol.size() && text::Equals(Raw(QStringView(start, p)), symbol))
            return FieldAt(quotes::Pref(QStringLiteral("stocknames")), position).toString();
        if (p == end)
            return QString();
        start = p + 1;
        ++position;
    }
}

} // namespace

ClassStockDataManager::ClassStockDataManager()
{
    SETUP_THE_DATA_MANAGER();
    START_THE_TIMER();
}

ClassStockDataManager::~ClassStockDataManager() = default;

void ClassStockDataManager::RETRIEVE_ALL_STOCK_DATA()
{
    // All requests go out back to back; each reply is handled by itself whenever it comes.
    for (size_t i = 0; i < SocketArray.size(); ++i)
        SocketArray[i]->GetData();
}

QString ClassStockDataManager::GetStockPrice(const QString &symbol) const
{
    return GetDataElement(symbol, Element::StockPrice);
}

QString ClassStockDataManager::GetDayHigh(const QString &symbol) const
{
    return GetDataElement(symbol, Element::DayHigh);
}

QString ClassStockDataManager::GetDayLow(const QString &symbol) const
{
    return GetDataElement(symbol, Element::DayLow);
}

QString ClassStockDataManager::GetDayChange(const QString &symbol) const
{
    return GetDataElement(symbol, Element::DayChange);
}

QString ClassStockDataManager::GetDayPercentageChange(const QString &symbol) const
{
    return GetDataElement(symbol, Element::DayPercentageChange);
}

QString ClassStockDataManager::GetQuotationTime(const QString &symbol) const
{
    return GetDataElement(symbol, Element::QuotationTime);
}

QString ClassStockDataManager::GetQuotationDate(const QString &symbol) const
{
    return GetDataElement(symbol, Element::QuotationDate);
}

QString ClassStockDataManager::GetStockName(const QString &symbol) const
{
    return GetDataElement(symbol, Element::StockName);
}

QString ClassStockDataManager::GetOpen(const QString &symbol) const
{
    return GetDataElement(symbol, Element::Open);
}

QString ClassStockDataManager::GetVolume(const QString &symbol) const
{
    return GetDataElement(symbol, Element::Volume);
}

void ClassStockDataManager::IncomingContent(const QString &content, const QString &symbol)
{
    // An error or portal page, whatever its HTTP status: the service cannot be used right now.
    if (text::InStr(content, QStringLiteral("HTML")) > 0) {
        if (MenuUpdater *updater = theApp().MyMenuUpdater.get())
            updater->IndicateConnectionError();
        RapidCheck();
        return;
    }
    NormalCheck();
    ParseStockData(content, symbol);
}

void ClassStockDataManager::Error103Encountered()
{
    if (MenuUpdater *updater = theApp().MyMenuUpdater.get())
        updater->NoConnectionAvailable();
    RapidCheck();
}

QString ClassStockDataManager::GetDataset(const QString &symbol) const
{
    return StockDataDictionary.Lookup(symbol, kNil);
}

void ClassStockDataManager::SETUP_THE_DATA_MANAGER()
{
    StockDataDictionary.Clear();
    UpdateSelection();

    const QString symbols = quotes::Pref(QStringLiteral("stocksymbols"));
    const int n = text::CountFields(symbols, kComma);
    HttpEngine &http = *theApp().platform().http;

    // Every socket is new. A socket of the previous set-up whose request is under way finishes it,
    // so a request made just before the rebuild still goes out, but its reply no longer reaches
    // the table, which holds the new list only. Sockets retired by earlier set-ups go now, ending
    // what they still wait for: at most one set of them is kept.
    mRetiredSockets.clear();
    for (std::unique_ptr<ClassStockSocket> &socket : SocketArray) {
        if (socket->IsBusy()) {
            socket->ParentClassStockDataManager = nullptr;
            mRetiredSockets.push_back(std::move(socket));
        }
    }
    std::vector<std::unique_ptr<ClassStockSocket>> sockets;
    sockets.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const QString sym = text::NthField(symbols, kComma, i);
        StockDataDictionary.Value(sym, QString());
        auto socket = std::make_unique<ClassStockSocket>(http);
        socket->TargetURL = RequestURL(sym);
        socket->ParentClassStockDataManager = this;
        socket->MySymbol = sym;
        sockets.push_back(std::move(socket));
    }
    SocketArray = std::move(sockets);
}

void ClassStockDataManager::START_THE_TIMER()
{
    // The previous timer goes with its schedule and fires no more.
    Timer_DataRetrieval = std::make_unique<ClassPriceUpdateTimer>(*theApp().platform().clock);
    Timer_DataRetrieval->StartTimer();
}

void ClassStockDataManager::RESET()
{
    // The polling timer keeps its period, mode and countdown.
    SETUP_THE_DATA_MANAGER();
    RETRIEVE_ALL_STOCK_DATA();
}

void ClassStockDataManager::UpdateSelection()
{
    Selection = quotes::Pref(QStringLiteral("selection"));
}

bool ClassStockDataManager::AdvanceTheSelection()
{
    // The rotation follows the table's key order and skips no key, empty ones included; the new
    // selection is not stored in the preferences.
    const int n = StockDataDictionary.Count();
    for (int i = 0; i < n; ++i) {
        if (text::Equals(StockDataDictionary.Key(i), Selection)) {
            Selection = StockDataDictionary.Key(i < n - 1 ? i + 1 : 0);
            return true;
        }
    }
    return false;
}

void ClassStockDataManager::ParseStockData(const QString &content, const QString &symbol)
{
    // A reply that does not name the requested symbol (by containment, quotes still on) stands for
    // a symbol the service does not know.
    static const QStringMatcher missingSymbols(u"Missing Symbols List", Qt::CaseInsensitive);
    QString record;
    if (missingSymbols.indexIn(content) >= 0 || text::InStr(Raw(FieldAt(content, 1)), symbol) == 0)
        record = DefaultRecord(symbol);
    else
        record = content;
    record.remove(QLatin1Char('"'));

    // Fields are cut at every comma (quotes give no protection); a line end after the ninth field
    // stays in it, and Val stops before it.
    QStringView f[9];
    CutFields(record, f, 9);
    const QString symbolNamed = f[0].toString();

    // The percentage is of the opening price. An opening price of 0 with a change gives no usable
    // quotient (infinite); neither does a number too long to be finite: both show "N/A".
    const double open = text::Val(Raw(f[5]));
    const double change = text::Val(Raw(f[4]));
    const double quotient = change == 0 ? 0.0 : change / open;
    const QString percent =
        std::isfinite(quotient) ? text::Format(quotient, kPercentPattern) : QStringLiteral("N/A");

    const QString fields[] = {
        text::Format(change, kChangePattern),               // DayChange
        text::Format(text::Val(Raw(f[6])), kPricePattern),  // DayHigh
        text::Format(text::Val(Raw(f[7])), kPricePattern),  // DayLow
        percent,                                            // DayPercentageChange
        text::Format(open, kPricePattern),                  // Open
        DetermineDateFormat(f[2].toString()),               // QuotationDate
        f[3].toString(),                                    // QuotationTime
        text::Format(text::Val(Raw(f[1])), kPricePattern),  // StockPrice
        DisplayName(symbolNamed),                           // StockName
        text::Format(text::Val(Raw(f[8])), kVolumePattern), // Volume
    };
    // Joined with TAB characters in one allocation.
    qsizetype length = qsizetype(std::size(fields)) - 1;
    for (const QString &field : fields)
        length += field.size();
    QString dataset(length, Qt::Uninitialized);
    QChar *out = dataset.data();
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0)
            *out++ = QLatin1Char('\t');
        out = std::copy(fields[i].cbegin(), fields[i].cend(), out);
    }
    // Stored under the symbol the reply names, which may add a key to the table.
    StockDataDictionary.Value(symbolNamed, dataset);
}

QString ClassStockDataManager::DetermineDateFormat(const QString &text) const
{
    // The replies of one fetch carry the same date text: it is read once.
    if (!mDateRead || text != mDateText) {
        QDateTime parsed;
        mDateIsDate = text::ParseDate(text, &parsed);
        mDate = parsed.date();
        mTime = parsed.time();
        mDateText = text;
        mDateRead = true;
    }
    if (!mDateIsDate)
        return text;
    const QDateTime now = theApp().platform().clock->Now();
    const QDate today = now.date();
    if (mDate == today)
        return QStringLiteral("Today");
    // Seconds between the two wall-clock readings (date and time of day), as a calendar counts
    // them; the weekday rule also covers a date after now (a negative difference).
    const qint64 seconds = (today.toJulianDay() - mDate.toJulianDay()) * 86400 + mTime.secsTo(now.time());
    if (seconds < kWeekdayWindowSeconds)
        return DayName(text::DayOfWeek(mDate));
    return text::ShortDate(mDate);
}

QString ClassStockDataManager::DayName(int weekday)
{
    static const char *const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    if (weekday < 1 || weekday > 7)
        return QString();
    return QString::fromLatin1(names[weekday - 1]);
}

QString ClassStockDataManager::GetDataElement(const QString &symbol, Element element) const
{
    // A symbol without entry reads as "Nil": its first field is "Nil", the others are empty.
    return text::NthField(GetDataset(symbol), QStringLiteral("\t"), int(element));
}

void ClassStockDataManager::NormalCheck()
{
    if (Timer_DataRetrieval)
        Timer_DataRetrieval->NormalCheck();
}

void ClassStockDataManager::RapidCheck()
{
    if (Timer_DataRetrieval)
        Timer_DataRetrieval->RapidCheck();
    // Every data set is blanked; the keys stay.
    for (int i = 0; i < StockDataDictionary.Count(); ++i)
        StockDataDictionary.Value(StockDataDictionary.Key(i), QString());
}
