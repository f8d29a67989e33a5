/*
 * Reads the store and connectivity settings from JSON, marking a wrong address prefix as a failure
 * on that member's own reader, and builds the connectivity test and the blocking form of the
 * asynchronous request on GetHtmlFromUri.
 */
#include "platform/services/OsServices.h"

namespace tuvelo {

StorePage StorePage::Read(const JsonReader& reader) {
    StorePage page;
    page.detailsPrefix = reader.Member("detailsPrefix").NonEmptyString();
    page.ownPackage = reader.Member("ownPackage").NonEmptyString();
    page.storePackage = reader.Member("storePackage").NonEmptyString();
    if (reader.Has("webPrefix")) {
        JsonReader web = reader.Member("webPrefix");
        page.webPrefix = web.NonEmptyString();
        // Checked only while the reader is valid, so a value that already failed to read keeps its
        // first failure.
        if (web.IsValid() && !page.webPrefix.starts_with("https://"))
            web.Fail("expected an https:// address");
    }
    return page;
}

ConnectivityCheck ConnectivityCheck::Read(const JsonReader& reader) {
    ConnectivityCheck check;
    JsonReader address = reader.Member("address");
    check.address = address.String();
    if (address.IsValid() && !check.address.starts_with("http://") &&
        !check.address.starts_with("https://")) {
        address.Fail("expected an http:// or https:// address");
    }
    check.marker = reader.Member("marker").NonEmptyString();
    return check;
}

std::shared_ptr<WebAnswer> OsServices::GetHtmlFromUriAsync(std::string address) {
    auto answer = std::make_shared<WebAnswer>();
    answer->html = GetHtmlFromUri(address);
    answer->ready = true;
    return answer;
}

bool CheckInternetConnection(OsServices& os, const ConnectivityCheck& check) {
    std::string html = os.GetHtmlFromUri(check.address);
    // A page that answers without the marker, such as a hotspot's login page, counts as no
    // connection. The marker must lie wholly within the 80 characters GetHtmlFromUri returns.
    return !html.empty() && html.find(check.marker) != std::string::npos;
}

}  // namespace tuvelo
