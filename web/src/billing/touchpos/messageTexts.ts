// Messages of the touch point-of-sale screen and its rules, in the three languages. The rules'
// toasts sit under billing.msg, where toastText looks a rule's key up.
import { addTranslations } from '../../core/i18n';

const en = {
  billing: {
    msg: {
      posNoStock: 'No Stock! Please Add Stock', posLowStock: 'Low Stock Alert: Only {{n}} left! (min: {{min}})',
      posLimitReached: 'Insufficient Stock Limit Reached!', posNoMoreReturn: 'No more units available to return from this sale.',
      posDailyLocked: 'Cannot modify saved daily bill items', posDailyRemove: 'Cannot remove saved daily bill items', posInsufficient: 'Insufficient Stock!',
      posInsufficientUnit: 'Insufficient stock! Available: {{n}} {{unit}}', posDescribeFirst: 'Enter description first',
      posHsnNoMatch: 'No exact match found. Please enter manually.', posHsnMatched: 'Auto-Matched: {{code}} ({{rate}}%)',
      posImported: 'Imported {{n}} items', posRejected: 'Rejected {{n}} items',
    },
  },
  posMsg: {
    cartEmpty: 'Cart is empty', phoneRequired: 'Phone Number is Mandatory', selectMethod: 'Please select the payment method',
    noPermission: "You don't have permission to create sales",
    splitTotal: 'Split payment total must equal {{total}}. Enter amounts in Cash, UPI, Card, and/or Credit.',
    shippingAddress: 'Address is mandatory when Shipping is added', restockDraft: 'Auto-restock draft created for {{n}} items',
    eway: 'E-Way Bill details: {{problem}}', placed: 'Order Placed! Mode: {{mode}}', earned: ' | Earned {{n}} Pts', checkoutFailed: 'Checkout failed: {{message}}',
    unknownError: 'Unknown error', quickFill: 'Please fill all required fields', quickNumbers: 'Prices and stock must be numbers of 0 or more',
    stockAdded: 'Stock Added Successfully!', addFailed: 'Failed to add product',
    ambiguous: 'More than one product matches "{{code}}": {{names}}. Pick it from the list.', noBarcode: 'No product found for barcode: {{code}}',
    couponApplied: 'Coupon Applied: {{code}}', loadingDaily: 'Loading Daily Bill #{{no}}.',
    dailyFound: 'Found {{n}} Daily Bill(s) for this number. Please select below.', customerFound: 'Customer Found!', dailyAuto: 'Daily Bill Auto-Enabled',
    mpinTaken: 'M-PIN {{pin}} is already used by {{name}} ({{phone}})', anotherCustomer: 'another customer', mpinMatched: 'Customer matched by M-PIN!',
    dailyOff: 'Daily Bill Mode OFF', dailyOn: 'Daily Bill Mode ON', heldNoPermission: "You don't have permission to delete held orders", heldDeleted: 'Held Order Deleted',
    returnAdded: 'Return added. Resellable stock will be recorded when you generate the bill.',
    returnAddedDamaged: 'Return added. Damaged stock will be recorded when you generate the bill.',
    openBillFirst: 'Open the saved bill before returning this item.', otherCompany: 'Cannot return an item from an invoice belonging to another company.',
    blocked: 'Blocked: {{reason}}', fullyReturned: 'This item has already been fully returned!', overrideExpired: 'Override: Expired return allowed',
    override: 'Override: {{reason}}',
  },
};

const hi: typeof en = {
  billing: {
    msg: {
      posNoStock: 'स्टॉक नहीं है! कृपया स्टॉक जोड़ें', posLowStock: 'कम स्टॉक: केवल {{n}} बचे हैं! (न्यूनतम: {{min}})',
      posLimitReached: 'स्टॉक की सीमा पूरी हो गई!', posNoMoreReturn: 'इस बिक्री से लौटाने के लिए और इकाइयाँ नहीं हैं।',
      posDailyLocked: 'सहेजे गए दैनिक बिल की चीज़ें बदली नहीं जा सकतीं', posDailyRemove: 'सहेजे गए दैनिक बिल की चीज़ें हटाई नहीं जा सकतीं', posInsufficient: 'स्टॉक कम है!',
      posInsufficientUnit: 'स्टॉक कम है! उपलब्ध: {{n}} {{unit}}', posDescribeFirst: 'पहले विवरण लिखें',
      posHsnNoMatch: 'सटीक मेल नहीं मिला। कृपया स्वयं लिखें।', posHsnMatched: 'अपने आप मिला: {{code}} ({{rate}}%)',
      posImported: '{{n}} चीज़ें जोड़ी गईं', posRejected: '{{n}} चीज़ें अस्वीकार हुईं',
    },
  },
  posMsg: {
    cartEmpty: 'कार्ट खाली है', phoneRequired: 'फ़ोन नंबर ज़रूरी है', selectMethod: 'कृपया भुगतान का तरीका चुनें',
    noPermission: 'आपको बिक्री बनाने की अनुमति नहीं है',
    splitTotal: 'बँटे भुगतान का जोड़ {{total}} होना चाहिए। नकद, UPI, कार्ड और/या उधार में राशि लिखें।',
    shippingAddress: 'शिपिंग जोड़ने पर पता ज़रूरी है', restockDraft: '{{n}} चीज़ों के लिए अपने आप रीस्टॉक ड्राफ़्ट बना',
    eway: 'ई-वे बिल विवरण: {{problem}}', placed: 'ऑर्डर हो गया! तरीका: {{mode}}', earned: ' | {{n}} पॉइंट मिले', checkoutFailed: 'चेकआउट विफल: {{message}}',
    unknownError: 'अज्ञात त्रुटि', quickFill: 'कृपया सभी ज़रूरी खाने भरें', quickNumbers: 'दाम और स्टॉक 0 या उससे अधिक की संख्या होने चाहिए',
    stockAdded: 'स्टॉक जोड़ दिया गया!', addFailed: 'उत्पाद जोड़ा नहीं जा सका',
    ambiguous: '"{{code}}" से एक से अधिक उत्पाद मिलते हैं: {{names}}। सूची से चुनें।', noBarcode: 'इस बारकोड का कोई उत्पाद नहीं मिला: {{code}}',
    couponApplied: 'कूपन लगा: {{code}}', loadingDaily: 'दैनिक बिल #{{no}} खुल रहा है।',
    dailyFound: 'इस नंबर के {{n}} दैनिक बिल मिले। कृपया नीचे चुनें।', customerFound: 'ग्राहक मिल गया!', dailyAuto: 'दैनिक बिल अपने आप चालू',
    mpinTaken: 'M-PIN {{pin}} पहले से {{name}} ({{phone}}) का है', anotherCustomer: 'किसी और ग्राहक', mpinMatched: 'M-PIN से ग्राहक मिला!',
    dailyOff: 'दैनिक बिल बंद', dailyOn: 'दैनिक बिल चालू', heldNoPermission: 'आपको रोके गए ऑर्डर हटाने की अनुमति नहीं है', heldDeleted: 'रोका गया ऑर्डर हटा दिया',
    returnAdded: 'वापसी जोड़ी गई। बिल बनाते समय बिकने योग्य स्टॉक दर्ज होगा।',
    returnAddedDamaged: 'वापसी जोड़ी गई। बिल बनाते समय खराब स्टॉक दर्ज होगा।',
    openBillFirst: 'यह चीज़ लौटाने से पहले सहेजा गया बिल खोलें।', otherCompany: 'दूसरी कंपनी के बिल की चीज़ यहाँ वापस नहीं ली जा सकती।',
    blocked: 'रोका गया: {{reason}}', fullyReturned: 'यह चीज़ पूरी लौटाई जा चुकी है!', overrideExpired: 'अनुमति से: समय बीतने पर भी वापसी',
    override: 'अनुमति से: {{reason}}',
  },
};

const kn: typeof en = {
  billing: {
    msg: {
      posNoStock: 'ಸ್ಟಾಕ್ ಇಲ್ಲ! ದಯವಿಟ್ಟು ಸ್ಟಾಕ್ ಸೇರಿಸಿ', posLowStock: 'ಕಡಿಮೆ ಸ್ಟಾಕ್: ಕೇವಲ {{n}} ಉಳಿದಿವೆ! (ಕನಿಷ್ಠ: {{min}})',
      posLimitReached: 'ಸ್ಟಾಕ್ ಮಿತಿ ತಲುಪಿದೆ!', posNoMoreReturn: 'ಈ ಮಾರಾಟದಿಂದ ಹಿಂದಿರುಗಿಸಲು ಇನ್ನಷ್ಟು ಘಟಕಗಳಿಲ್ಲ.',
      posDailyLocked: 'ಉಳಿಸಿದ ದಿನದ ಬಿಲ್‌ನ ಐಟಂಗಳನ್ನು ಬದಲಿಸಲಾಗದು', posDailyRemove: 'ಉಳಿಸಿದ ದಿನದ ಬಿಲ್‌ನ ಐಟಂಗಳನ್ನು ತೆಗೆಯಲಾಗದು', posInsufficient: 'ಸ್ಟಾಕ್ ಸಾಲದು!',
      posInsufficientUnit: 'ಸ್ಟಾಕ್ ಸಾಲದು! ಲಭ್ಯ: {{n}} {{unit}}', posDescribeFirst: 'ಮೊದಲು ವಿವರಣೆ ಬರೆಯಿರಿ',
      posHsnNoMatch: 'ನಿಖರ ಹೊಂದಾಣಿಕೆ ಸಿಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ನೀವೇ ಬರೆಯಿರಿ.', posHsnMatched: 'ತಾನಾಗಿ ಹೊಂದಿತು: {{code}} ({{rate}}%)',
      posImported: '{{n}} ಐಟಂಗಳನ್ನು ಸೇರಿಸಲಾಗಿದೆ', posRejected: '{{n}} ಐಟಂಗಳನ್ನು ತಿರಸ್ಕರಿಸಲಾಗಿದೆ',
    },
  },
  posMsg: {
    cartEmpty: 'ಕಾರ್ಟ್ ಖಾಲಿಯಾಗಿದೆ', phoneRequired: 'ಫೋನ್ ಸಂಖ್ಯೆ ಕಡ್ಡಾಯ', selectMethod: 'ದಯವಿಟ್ಟು ಪಾವತಿ ವಿಧಾನ ಆಯ್ಕೆಮಾಡಿ',
    noPermission: 'ಮಾರಾಟ ಮಾಡಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ',
    splitTotal: 'ವಿಭಜಿತ ಪಾವತಿಯ ಒಟ್ಟು {{total}} ಆಗಿರಬೇಕು. ನಗದು, UPI, ಕಾರ್ಡ್ ಮತ್ತು/ಅಥವಾ ಸಾಲದಲ್ಲಿ ಮೊತ್ತ ಬರೆಯಿರಿ.',
    shippingAddress: 'ಶಿಪ್ಪಿಂಗ್ ಸೇರಿಸಿದಾಗ ವಿಳಾಸ ಕಡ್ಡಾಯ', restockDraft: '{{n}} ಐಟಂಗಳಿಗೆ ಸ್ವಯಂ ಮರುಸ್ಟಾಕ್ ಕರಡು ರಚಿಸಲಾಗಿದೆ',
    eway: 'ಇ-ವೇ ಬಿಲ್ ವಿವರ: {{problem}}', placed: 'ಆರ್ಡರ್ ಆಯಿತು! ವಿಧಾನ: {{mode}}', earned: ' | {{n}} ಅಂಕ ಗಳಿಸಿದರು', checkoutFailed: 'ಚೆಕ್‌ಔಟ್ ವಿಫಲ: {{message}}',
    unknownError: 'ಅಪರಿಚಿತ ದೋಷ', quickFill: 'ದಯವಿಟ್ಟು ಎಲ್ಲಾ ಅಗತ್ಯ ಕ್ಷೇತ್ರಗಳನ್ನು ತುಂಬಿ', quickNumbers: 'ಬೆಲೆ ಮತ್ತು ಸ್ಟಾಕ್ 0 ಅಥವಾ ಹೆಚ್ಚಿನ ಸಂಖ್ಯೆಗಳಾಗಿರಬೇಕು',
    stockAdded: 'ಸ್ಟಾಕ್ ಸೇರಿಸಲಾಗಿದೆ!', addFailed: 'ಉತ್ಪನ್ನ ಸೇರಿಸಲಾಗಲಿಲ್ಲ',
    ambiguous: '"{{code}}" ಗೆ ಒಂದಕ್ಕಿಂತ ಹೆಚ್ಚು ಉತ್ಪನ್ನಗಳು ಹೊಂದುತ್ತವೆ: {{names}}. ಪಟ್ಟಿಯಿಂದ ಆರಿಸಿ.', noBarcode: 'ಈ ಬಾರ್‌ಕೋಡ್‌ಗೆ ಉತ್ಪನ್ನ ಸಿಗಲಿಲ್ಲ: {{code}}',
    couponApplied: 'ಕೂಪನ್ ಅನ್ವಯಿಸಲಾಗಿದೆ: {{code}}', loadingDaily: 'ದಿನದ ಬಿಲ್ #{{no}} ತೆರೆಯುತ್ತಿದೆ.',
    dailyFound: 'ಈ ಸಂಖ್ಯೆಗೆ {{n}} ದಿನದ ಬಿಲ್‌ಗಳು ಸಿಕ್ಕಿವೆ. ದಯವಿಟ್ಟು ಕೆಳಗೆ ಆರಿಸಿ.', customerFound: 'ಗ್ರಾಹಕರು ಸಿಕ್ಕಿದರು!', dailyAuto: 'ದಿನದ ಬಿಲ್ ತಾನಾಗಿ ಆನ್',
    mpinTaken: 'M-PIN {{pin}} ಈಗಾಗಲೇ {{name}} ({{phone}}) ಅವರದು', anotherCustomer: 'ಇನ್ನೊಬ್ಬ ಗ್ರಾಹಕರು', mpinMatched: 'M-PIN ಮೂಲಕ ಗ್ರಾಹಕರು ಸಿಕ್ಕಿದರು!',
    dailyOff: 'ದಿನದ ಬಿಲ್ ಆಫ್', dailyOn: 'ದಿನದ ಬಿಲ್ ಆನ್', heldNoPermission: 'ತಡೆಹಿಡಿದ ಆರ್ಡರ್ ಅಳಿಸಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ', heldDeleted: 'ತಡೆಹಿಡಿದ ಆರ್ಡರ್ ಅಳಿಸಲಾಗಿದೆ',
    returnAdded: 'ಹಿಂತಿರುಗಿಸುವಿಕೆ ಸೇರಿಸಲಾಗಿದೆ. ಬಿಲ್ ಮಾಡುವಾಗ ಮರುಮಾರಾಟದ ಸ್ಟಾಕ್ ದಾಖಲಾಗುತ್ತದೆ.',
    returnAddedDamaged: 'ಹಿಂತಿರುಗಿಸುವಿಕೆ ಸೇರಿಸಲಾಗಿದೆ. ಬಿಲ್ ಮಾಡುವಾಗ ಹಾನಿಗೊಂಡ ಸ್ಟಾಕ್ ದಾಖಲಾಗುತ್ತದೆ.',
    openBillFirst: 'ಈ ಐಟಂ ಹಿಂತಿರುಗಿಸುವ ಮೊದಲು ಉಳಿಸಿದ ಬಿಲ್ ತೆರೆಯಿರಿ.', otherCompany: 'ಇನ್ನೊಂದು ಕಂಪನಿಯ ಬಿಲ್‌ನ ಐಟಂ ಇಲ್ಲಿ ಹಿಂತಿರುಗಿಸಲಾಗದು.',
    blocked: 'ತಡೆಹಿಡಿಯಲಾಗಿದೆ: {{reason}}', fullyReturned: 'ಈ ಐಟಂ ಈಗಾಗಲೇ ಪೂರ್ತಿ ಹಿಂತಿರುಗಿಸಲಾಗಿದೆ!', overrideExpired: 'ಅನುಮತಿಯಿಂದ: ಅವಧಿ ಮೀರಿದರೂ ಹಿಂತಿರುಗಿಸುವಿಕೆ',
    override: 'ಅನುಮತಿಯಿಂದ: {{reason}}',
  },
};

addTranslations({ en, hi, kn });
