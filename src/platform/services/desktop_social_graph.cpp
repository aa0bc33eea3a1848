/*
 * Builds, stores and queries a small made-up social network. generate() makes one from a seed, and
 * toJson() and fromJson() carry it to and from a versioned JSON form. answer() takes a request
 * path apart into route and parameters, then either handles scores or assembles a profile from the
 * requested field names. Its replies, errors included, are JSON text in a GraphResult, and its
 * `changed` flag tells the caller that the stored form is out of date. The helpers before the
 * class methods pass string views into the request text, so that text must outlive the call.
 */
#include "platform/services/desktop_social_graph.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>

#include "platform/services/json_text.h"

namespace eng {
namespace {

using nlohmann::json;

// toJson writes this pair and fromJson insists on it, so raising kVersion makes it refuse the
// files written before.
constexpr std::string_view kFormat = "lanecats-social";
constexpr int kVersion = 1;
// In bytes, for the path and its query together.
constexpr std::size_t kMaxPath = 2048;

// One requested field. An empty `sub` means the name came without ".fields(...)", since the parser
// refuses an empty pair of brackets.
struct Field {
    std::string name;
    std::vector<std::string> sub;
};

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }

// "id,name,friends.fields(first_name,id)" into fields; false on anything else.
bool parseFields(std::string_view text, std::vector<Field>& out) {
    // The one reading position, shared with the name lambda, which moves it past the characters it
    // takes. For "id,friends.fields(name)" it stops at 2 on the comma, then at 10 on the dot,
    // where the sub-list begins.
    std::size_t i = 0;
    auto name = [&](std::string& into) {
        const std::size_t start = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        into.assign(text.substr(start, i - start));
        return !into.empty();
    };
    // Each round needs a name first, so an empty text, a doubled comma and a trailing comma all
    // fail. The brackets hold plain names only: a second ".fields(" inside them meets neither a
    // comma nor a closing bracket and fails too.
    while (true) {
        Field f;
        if (!name(f.name)) return false;
        constexpr std::string_view kSub = ".fields(";
        if (text.substr(i, kSub.size()) == kSub) {
            i += kSub.size();
            while (true) {
                std::string s;
                if (!name(s)) return false;
                f.sub.push_back(std::move(s));
                if (i < text.size() && text[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < text.size() && text[i] == ')') {
                    ++i;
                    break;
                }
                return false;
            }
        }
        out.push_back(std::move(f));
        // The end of the text is accepted only right after a whole field; it is also tested before
        // text[i] is read.
        if (i == text.size()) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

// Text from a request may not be valid UTF-8: it is replaced, never thrown over.
std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

GraphResult errorAnswer(std::string message, const char* type, int code) {
    GraphResult r;
    // The raw text must be built before the message is moved into r.error on the next line, or it
    // would hold a moved-from string.
    r.rawResult = dumped(json{{"error", {{"message", message}, {"type", type}, {"code", code}, {"fbtrace_id", "desktop"}}}});
    r.error = std::move(message);
    return r;
}

GraphResult okAnswer(const json& j) {
    GraphResult r;
    r.rawResult = dumped(j);
    return r;
}

GraphResult unsupported(std::string_view what, HttpMethod method) {
    return errorAnswer(std::string("Unsupported ") + (method == HttpMethod::Get ? "get" : "post") + " request. '" +
                           printable(what) + "' is not something this network knows",
                       "GraphMethodException", 100);
}

// Returns one part more than there are separators, so the result is never empty and parts[0] can
// be read unchecked. "me/scores" gives two parts, and "me/" gives "me" and an empty one. The parts
// are views into `text`.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// A person is usable with a safe id and a first name; the rest is optional. An empty locale keeps
// the default of SocialPerson, and a score that is absent or not an integer becomes -1. `p` is
// written even when the answer is false.
bool readPerson(const json& j, SocialPerson& p) {
    if (!j.is_object()) return false;
    p.id = jsonString(j, "id");
    p.firstName = jsonString(j, "first_name");
    p.lastName = jsonString(j, "last_name");
    p.email = jsonString(j, "email");
    if (const std::string locale = jsonString(j, "locale"); !locale.empty()) p.locale = locale;
    p.location = jsonString(j, "location");
    const auto score = j.find("score");
    p.score = score != j.end() && score->is_number_integer() ? score->get<std::int64_t>() : -1;
    return isSafeSocialId(p.id) && !p.firstName.empty();
}

// An empty email or location and a negative score are left out; readPerson turns the missing score
// back into -1.
json writePerson(const SocialPerson& p) {
    json j{{"id", p.id}, {"first_name", p.firstName}, {"last_name", p.lastName}, {"locale", p.locale}};
    if (!p.email.empty()) j["email"] = p.email;
    if (!p.location.empty()) j["location"] = p.location;
    if (p.score >= 0) j["score"] = p.score;
    return j;
}

}  // namespace

DesktopSocialGraph DesktopSocialGraph::generate(std::uint64_t seed) {
    static constexpr const char* kFirst[] = {"Alex",  "Sam",   "Robin", "Jamie", "Maya",  "Noah",  "Lena",  "Omar",
                                             "Priya", "Tomas", "Ines",  "Kai",   "Zoe",   "Felix", "Aisha", "Luca"};
    static constexpr const char* kLast[] = {"Morgan", "Okafor", "Lindqvist", "Haddad", "Costa",  "Nakamura",
                                            "Byrne",  "Novak",  "Ferreira",  "Moreau", "Kowal",  "Reyes"};
    static constexpr const char* kPlaces[] = {"Lisbon, Portugal", "Leeds, United Kingdom", "Lyon, France", "Porto, Portugal",
                                              "Gdansk, Poland",   "Dublin, Ireland",       "Turin, Italy", "Ghent, Belgium"};
    // The whole network follows from this one generator, so the order of the draws matters: adding
    // or moving one changes everything after it for the same seed. The plain remainder is used
    // because the standard distributions may give different results from one library to another.
    std::mt19937_64 rng(seed);
    auto pick = [&](auto& list) { return std::string(list[rng() % std::size(list)]); };
    auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
        return s;
    };
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return s;
    };
    std::vector<std::string> usedFirst;
    // Draws until the first name is new. Eleven people are made from sixteen names, so they all
    // differ; the size test ends the loop if more people than names are ever asked for.
    auto freshFirst = [&] {
        std::string f;
        do f = pick(kFirst);
        while (std::find(usedFirst.begin(), usedFirst.end(), f) != usedFirst.end() && usedFirst.size() < std::size(kFirst));
        usedFirst.push_back(f);
        return f;
    };

    DesktopSocialGraph g;
    // Two fixed digits and 13 drawn ones make an id of 15 digits.
    g.user.id = "10" + digits(13);
    g.user.firstName = freshFirst();
    g.user.lastName = pick(kLast);
    g.user.email = lower(g.user.firstName + "." + g.user.lastName) + "@example.com";
    g.user.location = pick(kPlaces);
    // The first five friends get a score from 150 to 3949; the last, at i == 5, gets -1.
    for (int i = 0; i < 6; ++i) {
        SocialPerson p;
        p.id = "10" + digits(13);
        p.firstName = freshFirst();
        p.lastName = pick(kLast);
        p.location = pick(kPlaces);
        // Most friends have played; one has not yet.
        p.score = i == 5 ? -1 : static_cast<std::int64_t>(150 + rng() % 3800);
        g.friends.push_back(std::move(p));
    }
    for (int i = 0; i < 4; ++i) {
        SocialPerson p;
        // The prefix keeps these ids apart from the all-digit ids of the player and the friends.
        p.id = "inv_" + digits(10);
        p.firstName = freshFirst();
        p.lastName = pick(kLast);
        g.invitable.push_back(std::move(p));
    }
    return g;
}

json DesktopSocialGraph::toJson() const {
    json friendsJson = json::array();
    for (const SocialPerson& p : friends) friendsJson.push_back(writePerson(p));
    json invitableJson = json::array();
    for (const SocialPerson& p : invitable) invitableJson.push_back(writePerson(p));
    return json{{"format", kFormat},
                {"version", kVersion},
                {"user", writePerson(user)},
                {"friends", friendsJson},
                {"invitable_friends", invitableJson},
                {"session", {{"signed_in", signedIn}, {"granted", granted}}}};
}

// The file is read into a separate graph that replaces `out` only at the end, so a failure leaves
// `out` as it was. Only `why` is set then.
bool DesktopSocialGraph::fromJson(const json& j, DesktopSocialGraph& out, std::string& why) {
    if (!j.is_object() || jsonString(j, "format") != kFormat) {
        why = "not a social profile file";
        return false;
    }
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<int>() != kVersion) {
        why = "a profile file of another version";
        return false;
    }
    DesktopSocialGraph g;
    const json* user = jsonObject(j, "user");
    if (!user || !readPerson(*user, g.user)) {
        why = "no usable player in it";
        return false;
    }
    // An absent list counts as empty, but a value that is not a list, or a single unusable person,
    // refuses the whole file.
    for (const auto& [key, list] : {std::pair{"friends", &g.friends}, std::pair{"invitable_friends", &g.invitable}}) {
        const auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_array()) {
            why = std::string("its ") + key + " are not a list";
            return false;
        }
        for (const json& entry : *it) {
            SocialPerson p;
            if (!readPerson(entry, p)) {
                why = std::string("one of its ") + key + " is not usable";
                return false;
            }
            list->push_back(std::move(p));
        }
    }
    // Without a session object the player is signed out with nothing granted. Unlike a bad person,
    // a bad entry in "granted" is skipped and the file is still accepted.
    if (const json* session = jsonObject(j, "session")) {
        const auto in = session->find("signed_in");
        g.signedIn = in != session->end() && in->is_boolean() && in->get<bool>();
        const auto granted = session->find("granted");
        if (granted != session->end() && granted->is_array())
            for (const json& p : *granted)
                if (p.is_string() && isSafeSocialId(p.get<std::string>())) g.granted.push_back(p.get<std::string>());
    }
    // These fields are not in the file, so they are carried over from the old `out`; without this,
    // loading would reset what the owner had set.
    g.appId = out.appId;
    g.appName = out.appName;
    g.pictureAddress = out.pictureAddress;
    g.profileAddress = out.profileAddress;
    out = std::move(g);
    return true;
}

// The pointer leads into this graph: it is lost when the lists change or when fromJson replaces
// the graph.
const SocialPerson* DesktopSocialGraph::person(std::string_view id) const {
    if (id == user.id) return &user;
    for (const auto* list : {&friends, &invitable})
        for (const SocialPerson& p : *list)
            if (p.id == id) return &p;
    return nullptr;
}

std::string DesktopSocialGraph::pictureAddressOf(std::string_view id, std::string_view size) const {
    return pictureAddress + std::string(id) + "/picture?type=" + std::string(size);
}

bool DesktopSocialGraph::parsePictureAddress(std::string_view address, std::string& id, std::string& size) const {
    // An empty prefix would match every address, so it is refused first.
    if (pictureAddress.empty() || address.substr(0, pictureAddress.size()) != pictureAddress) return false;
    std::string_view rest = address.substr(pictureAddress.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return false;
    // `id` and `size` are filled in before the last checks, so they mean something only when the
    // answer is true. After the prefix, "42/picture?type=large" gives "42" and "large", and
    // "42/picture" gives "42" and "square".
    id.assign(rest.substr(0, slash));
    rest = rest.substr(slash);
    size = "square";
    if (rest == "/picture") return isSafeSocialId(id);
    constexpr std::string_view kQuery = "/picture?type=";
    if (rest.substr(0, kQuery.size()) != kQuery) return false;
    size.assign(rest.substr(kQuery.size()));
    const bool knownSize = size == "large" || size == "normal" || size == "small" || size == "square";
    return knownSize && isSafeSocialId(id);
}

// The checks run from the outside in: length, session, route, id, and only then what is asked for.
// Score requests return from their own block, so the code after it deals with profiles alone.
GraphResult DesktopSocialGraph::answer(std::string_view path, HttpMethod method, bool& changed) {
    changed = false;
    if (path.size() > kMaxPath) return errorAnswer("(#100) The request is too long", "GraphMethodException", 100);
    if (!signedIn)
        return errorAnswer("An active access token must be used to query information about the current user.",
                           "OAuthException", 2500);
    const std::size_t q = path.find('?');
    // Without a '?' q is npos, and substr then takes the whole path.
    const std::string_view route = path.substr(0, q);
    const std::string_view query = q == std::string_view::npos ? std::string_view{} : path.substr(q + 1);
    if (route.size() < 2 || route[0] != '/') return unsupported(route, method);
    const std::vector<std::string_view> segments = split(route.substr(1), '/');
    std::vector<std::pair<std::string_view, std::string_view>> params;
    // Splitting an empty query would still give one empty pair, hence the test.
    if (!query.empty())
        for (std::string_view pair : split(query, '&')) {
            const std::size_t eq = pair.find('=');
            params.emplace_back(pair.substr(0, eq), eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        }
    // The first parameter with the key wins, and `value` keeps what it held when there is none.
    // Values are used as they were sent, with no percent-decoding.
    auto param = [&](std::string_view key, std::string_view& value) {
        for (const auto& [k, v] : params)
            if (k == key) {
                value = v;
                return true;
            }
        return false;
    };
    // "me" stands for the player's own id, so both forms take the same way from here on.
    std::string id(segments[0] == "me" ? std::string_view(user.id) : segments[0]);
    if (!isSafeSocialId(id)) return unsupported(route, method);

    const json app{{"id", appId}, {"name", appName}};
    auto scoreEntry = [&](const SocialPerson& p) {
        return json{{"user", {{"id", p.id}, {"name", p.name()}}}, {"score", p.score}, {"application", app}, {"type", "score"}};
    };

    if (segments.size() == 2 && segments[1] == "scores") {
        if (method == HttpMethod::Post) {
            if (id != user.id) return errorAnswer("(#200) Scores can only be posted for the signed-in player", "OAuthException", 200);
            std::string_view text;
            std::int64_t score = 0;
            // Only the end pointer of from_chars is looked at, so the length limits do real work.
            // An empty text would end where it starts and pass as 0. A number too big for 64 bits
            // is also read to its end with the score left at 0; 18 digits always fit. "12x" stops
            // early, and "-5" parses but fails the last test.
            const bool number = param("score", text) && !text.empty() && text.size() <= 18 &&
                                std::from_chars(text.data(), text.data() + text.size(), score).ptr == text.data() + text.size() &&
                                score >= 0;
            if (!number) return errorAnswer("(#100) The parameter score is required and must be a whole number", "GraphMethodException", 100);
            // The new score replaces the old one even when it is lower: 500 posted after 900
            // leaves 500.
            user.score = score;
            changed = true;
            return okAnswer(json{{"success", true}});
        }
        // A player without a score gives an empty list, not an error.
        json data = json::array();
        if (id == user.id) {
            if (user.score >= 0) data.push_back(scoreEntry(user));
        } else if (id == appId) {
            std::vector<const SocialPerson*> players;
            if (user.score >= 0) players.push_back(&user);
            for (const SocialPerson& f : friends)
                if (f.score >= 0) players.push_back(&f);
            // The stable sort keeps equal scores in the order they were added: the player first,
            // then friends in list order.
            std::stable_sort(players.begin(), players.end(), [](const SocialPerson* a, const SocialPerson* b) { return a->score > b->score; });
            for (const SocialPerson* p : players) data.push_back(scoreEntry(*p));
        } else {
            return unsupported(route, method);
        }
        return okAnswer(json{{"data", data}});
    }
    // Past this point the request is a GET for the player's own profile; a friend's id is refused
    // here.
    if (segments.size() != 1 || method != HttpMethod::Get || id != user.id) return unsupported(route, method);

    // Stays in force when "fields" is absent, as param leaves it alone. A "fields=" with nothing
    // after it replaces it with an empty text, which parseFields refuses.
    std::string_view fieldText = "id,name";
    param("fields", fieldText);
    std::vector<Field> fields;
    if (!parseFields(fieldText, fields))
        return errorAnswer("(#100) The fields parameter is not a list of field names", "GraphMethodException", 100);

    // The first unknown field name met, kept until the end, where it turns the whole answer into
    // an error. Friend lists are handled before the plain fields, so "foo,friends.fields(bar)"
    // reports "bar" if there are friends.
    std::string missing;
    auto personJson = [&](const SocialPerson& p, const std::vector<std::string>& names) {
        json j = json::object();
        for (const std::string& f : names) {
            // A known field without a value, such as an empty email, is left out and is not an
            // error. The place id is made from the length of the place's name: "Lyon, France"
            // gives "place_12".
            if (f == "id") j["id"] = p.id;
            else if (f == "name") j["name"] = p.name();
            else if (f == "first_name") j["first_name"] = p.firstName;
            else if (f == "last_name") j["last_name"] = p.lastName;
            else if (f == "link") j["link"] = profileAddress + p.id;
            else if (f == "email") { if (!p.email.empty()) j["email"] = p.email; }
            else if (f == "locale") j["locale"] = p.locale;
            else if (f == "location") { if (!p.location.empty()) j["location"] = {{"id", "place_" + std::to_string(p.location.size())}, {"name", p.location}}; }
            else if (f == "picture")
                j["picture"] = {{"data", {{"height", 50}, {"width", 50}, {"is_silhouette", false}, {"url", pictureAddressOf(p.id)}}}};
            else if (missing.empty()) missing = f;
        }
        if (!j.contains("id")) j["id"] = p.id;  // the network always names the node
        return j;
    };
    std::vector<std::string> plain;
    json extra = json::object();
    for (const Field& f : fields) {
        if (f.name == "friends" || f.name == "invitable_friends") {
            const std::vector<SocialPerson>& list = f.name == "friends" ? friends : invitable;
            // A bare "friends" is answered as if it were "friends.fields(id,name)".
            const std::vector<std::string> sub = f.sub.empty() ? std::vector<std::string>{"id", "name"} : f.sub;
            json data = json::array();
            for (const SocialPerson& p : list) data.push_back(personJson(p, sub));
            extra[f.name] = {{"data", data}, {"summary", {{"total_count", list.size()}}}};
        } else if (!f.sub.empty()) {
            // Only the two lists take sub-fields: "picture.fields(url)" is reported as the unknown
            // field "picture".
            if (missing.empty()) missing = f.name;
        } else {
            plain.push_back(f.name);
        }
    }
    // With only "friends" asked for, `plain` is empty and the profile is just the id, to which the
    // list is added below.
    json result = personJson(user, plain);
    if (!missing.empty())
        return errorAnswer("(#100) Tried accessing nonexisting field (" + missing + ") on node type (User)", "GraphMethodException", 100);
    for (auto& [key, value] : extra.items()) result[key] = value;
    return okAnswer(result);
}

}  // namespace eng
