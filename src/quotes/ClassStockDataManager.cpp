#include "quotes/ClassStockDataManager.h"

#include "platform/clock/Clock.h"
#include "platform/text/Text.h"
#include "quotes/ClassPriceUpdateTimer.h"
#include "quotes/ClassStockSocket.h"
#include "quotes/QuoteAppState.h"
#include "quotes/QuoteDataListener.h"

#include <QStringMatcher>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>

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
    return quoteAppState().Services().quoteserver + QStringLiteral("/d/quotes.csv?s=") + symbol +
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

// The first field of text cut at commas.
QStringView FirstField(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    return comma < 0 ? text : text.left(comma);
}

// False when the text at p cannot equal text (ignoring letter case) as their first characters are
// different in ASCII; p holds as many characters as text.
bool MayEqual(const QChar *p, QStringView text)
{
    if (text.isEmpty())
        return true;
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    const char16_t a = p->unicode();
    const char16_t b = text.front().unicode();
    return a >= 0x80 || b >= 0x80 || fold(a) == fold(b);
}

// The symbol and name lists cut into their fields, once for as long as the preferences hold the
// same texts: every reply looks its display name up in them.
class WatchedNames
{
public:
    // The name at the position of the symbol's first occurrence in the symbol list; the empty text
    // when it is not listed or the name list is shorter. Valid until the lists change.
    QStringView NameOf(QStringView symbol)
    {
        Refresh();
        const QString wanted = Raw(symbol);
        for (qsizetype i = 0; i < mSymbols.size(); ++i) {
            const QStringView listed = mSymbols[i];
            // Letter case is ignored one character for one, so texts of different lengths differ,
            // and so do texts whose first characters are different in ASCII.
            if (listed.size() == symbol.size() && MayEqual(listed.data(), symbol) &&
                text::Equals(Raw(listed), wanted))
                return i < mNames.size() ? mNames[i] : QStringView();
        }
        return QStringView();
    }

private:
    void Refresh()
    {
        const QString symbols = quoteAppState().PrefValue(QStringLiteral("stocksymbols"));
        const QString names = quoteAppState().PrefValue(QStringLiteral("stocknames"));
        if (mCut && symbols == mSymbolText && names == mNameText)
            return;
        mSymbolText = symbols;
        mNameText = names;
        mSymbols = QStringView(mSymbolText).split(u',');
        mNames = QStringView(mNameText).split(u',');
        mCut = true;
    }

    bool mCut = false;
    QString mSymbolText;
    QString mNameText;
    QList<QStringView> mSymbols; // views of mSymbolText
    QList<QStringView> mNames;   // views of mNameText
};

WatchedNames &Watched()
{
    static WatchedNames watched;
    return watched;
}

// The first count fields of text cut at every comma, without its quotation marks, in one pass;
// missing fields are empty. The fields are views of buffer.
void CutFieldsUnquoted(QStringView text, QVarLengthArray<QChar, 256> *buffer, QStringView *fields, int count)
{
    buffer->resize(text.size());
    QChar *out = buffer->data();
    const QChar *fieldBegin = out;
    int n = 0;
    for (const QChar c : text) {
        if (c == u',') {
            fields[n++] = QStringView(fieldBegin, out);
            if (n == count)
                return;
            fieldBegin = out;
        } else if (c != u'"') {
            *out++ = c;
        }
    }
    fields[n++] = QStringView(fieldBegin, out);
    for (; n < count; ++n)
        fields[n] = QStringView();
}

// Writes texts and formatted numbers one after the other into one text, which grows when the room
// first asked for is not enough.
class TextWriter
{
public:
    explicit TextWriter(qsizetype room) : mText(room, Qt::Uninitialized) {}

    void Put(QStringView part)
    {
        std::copy(part.begin(), part.end(), Room(part.size()));
        mSize += part.size();
    }

    void Put(QChar c)
    {
        *Room(1) = c;
        ++mSize;
    }

    void PutNumber(double value, const QString &pattern)
    {
        const qsizetype length = text::FormatTo(mText.data() + mSize, mText.size() - mSize, value, pattern);
        if (length > mText.size() - mSize)
            text::FormatTo(Room(length), length, value, pattern);
        mSize += length;
    }

    QString Take()
    {
        mText.truncate(mSize);
        return std::move(mText);
    }

private:
    QChar *Room(qsizetype n)
    {
        if (mSize + n > mText.size())
            mText.resize(std::max(2 * mText.size(), mSize + n));
        return mText.data() + mSize;
    }

    QString mText; // its size is the room; the first mSize characters are written
    qsizetype mSize = 0;
};

} // namespace

ClassStockDataManager::ClassStockDataManager()
{
    SETUP_THE_DATA_MANAGER();
    START_THE_TIMER();
}

ClassStockDataManager::~ClassStockDataManager() = default;

void ClassStockDataManager::RETRIEVE_ALL_STOCK_DATA()
{
    ++mFetches;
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
        if (QuoteDataListener *listener = quoteAppState().QuoteListener)
            listener->IndicateConnectionError();
        RapidCheck();
        return;
    }
    NormalCheck();
    ParseStockData(content, symbol);
    // The service answers again: the failure title need not wait for the next scheduled publish.
    if (std::exchange(mServiceFailed, false)) {
        if (QuoteDataListener *listener = quoteAppState().QuoteListener)
            listener->ConnectionRestored();
    }
}

void ClassStockDataManager::Error103Encountered()
{
    if (QuoteDataListener *listener = quoteAppState().QuoteListener)
        listener->NoConnectionAvailable();
    RapidCheck();
}

QString ClassStockDataManager::GetDataset(const QString &symbol) const
{
    return StockDataDictionary.Lookup(symbol, kNil);
}

void ClassStockDataManager::SETUP_THE_DATA_MANAGER()
{
    StockDataDictionary.Clear();
    mReplyKeys.Clear();
    UpdateSelection();

    const QString symbols = quoteAppState().PrefValue(QStringLiteral("stocksymbols"));
    const int n = text::CountFields(symbols, kComma);
    HttpEngine &http = *quoteAppState().platform().http;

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
    Timer_DataRetrieval = std::make_unique<ClassPriceUpdateTimer>(*quoteAppState().platform().clock);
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
    Selection = quoteAppState().PrefValue(QStringLiteral("selection"));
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
    QString defaultRecord;
    QStringView source = content;
    if (missingSymbols.indexIn(content) >= 0 || text::InStr(Raw(FirstField(content)), symbol) == 0) {
        defaultRecord = DefaultRecord(symbol);
        source = defaultRecord;
    }

    // Fields are cut at every comma and quotation marks dropped (quotes give no protection); a line
    // end after the ninth field stays in it, and Val stops before it.
    constexpr int kFields = 9;
    QVarLengthArray<QChar, 256> record;
    QStringView f[kFields];
    CutFieldsUnquoted(source, &record, f, kFields);
    // Usually spelt as requested, which saves a copy.
    const QString symbolNamed = f[0] == symbol ? symbol : f[0].toString();

    // The display name: the name at the position of the symbol's first occurrence in the symbol
    // list, the empty text when it is not listed or the name list is shorter.
    const QStringView name = Watched().NameOf(f[0]);
    const QString date = DetermineDateFormat(Raw(f[2]));

    // The ten texts joined with TAB characters, written into one text; numbers of usual length fit
    // the room first asked for.
    constexpr qsizetype kNumberRoom = 12;
    TextWriter dataset(9 + 7 * kNumberRoom + date.size() + f[3].size() + name.size());
    const QChar tab = u'\t';

    // The percentage is of the opening price. An opening price of 0 with a change gives no usable
    // quotient (infinite); neither does a number too long to be finite: both show "N/A".
    const double open = text::Val(Raw(f[5]));
    const double change = text::Val(Raw(f[4]));
    const double quotient = change == 0 ? 0.0 : change / open;

    dataset.PutNumber(change, kChangePattern); // DayChange
    dataset.Put(tab);
    dataset.PutNumber(text::Val(Raw(f[6])), kPricePattern); // DayHigh
    dataset.Put(tab);
    dataset.PutNumber(text::Val(Raw(f[7])), kPricePattern); // DayLow
    dataset.Put(tab);
    if (std::isfinite(quotient)) // DayPercentageChange
        dataset.PutNumber(quotient, kPercentPattern);
    else
        dataset.Put(u"N/A");
    dataset.Put(tab);
    dataset.PutNumber(open, kPricePattern); // Open
    dataset.Put(tab);
    dataset.Put(date); // QuotationDate
    dataset.Put(tab);
    dataset.Put(f[3]); // QuotationTime
    dataset.Put(tab);
    dataset.PutNumber(text::Val(Raw(f[1])), kPricePattern); // StockPrice
    dataset.Put(tab);
    dataset.Put(name); // StockName
    dataset.Put(tab);
    dataset.PutNumber(text::Val(Raw(f[8])), kVolumePattern); // Volume
    // Stored under the symbol the reply names, which may add a key to the table; usually it is the
    // requested one.
    if (f[0] != symbol && !StockDataDictionary.HasKey(symbolNamed))
        AddReplyKey(symbol, symbolNamed);
    StockDataDictionary.Value(symbolNamed, dataset.Take());
}

void ClassStockDataManager::AddReplyKey(const QString &requested, const QString &key)
{
    // Each request keeps at most one key of its own beside the watched symbols: a newer one replaces
    // it, so a service that names a new symbol in every reply cannot grow the table.
    if (mReplyKeys.HasKey(requested)) {
        const QString previous = mReplyKeys.Value(requested);
        StockDataDictionary.Remove(previous);
        // The newer key takes the older one's place as the title's selection too, so rotation finds
        // its way on from it.
        if (text::Equals(previous, Selection))
            Selection = key;
    }
    mReplyKeys.Value(requested, key);
}

QString ClassStockDataManager::DetermineDateFormat(const QString &text) const
{
    // The replies of one fetch carry the same date text: it is read once. The text is kept as a
    // copy of its own, since it may be a view of a reply being parsed.
    if (!mDateRead || text != mDateText) {
        QDateTime parsed;
        mDateIsDate = text::ParseDate(text, &parsed);
        mDate = parsed.date();
        mTime = parsed.time();
        mDateText = QString(text.constData(), text.size());
        mDateRead = true;
    }
    if (!mDateIsDate)
        return text;
    const QDateTime now = quoteAppState().platform().clock->Now();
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
    static const QString names[] = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                    QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                    QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                    QStringLiteral("Saturday")};
    if (weekday < 1 || weekday > 7)
        return QString();
    return names[weekday - 1];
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
    mServiceFailed = true;
    if (Timer_DataRetrieval)
        Timer_DataRetrieval->RapidCheck();
    // Every data set is blanked; the keys stay.
    for (int i = 0; i < StockDataDictionary.Count(); ++i)
        StockDataDictionary.Value(StockDataDictionary.Key(i), QString());
}
