// The purchase operations' refusals in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  purchaseErrors: {
    supplierRequired: 'Select or enter a supplier', noItems: 'Add at least one item', amountPositive: 'Enter an amount greater than zero.',
    overDue: 'Amount exceeds the due of ₹{{due}}', noLinesToPay: 'No line items to mark paid for this day', paymentFailed: 'Could not save the payment',
    billNotFound: 'Purchase bill not found', dailyNotImportable: 'Daily purchases cannot be imported here.',
    notImportable: 'This invoice cannot be imported.', overQty: 'Quantity exceeds the remaining invoice quantity.', lineChanged: 'The invoice quantity changed. Reopen this item.', amountRequired: 'Amount is required',
    dateRequired: 'Date is required', storeSupplierRequired: 'Store and supplier are required', badDailyScope: 'Invalid Daily scope',
  },
};
type Texts = typeof en;

const hi: Texts = {
  purchaseErrors: {
    supplierRequired: 'सप्लायर चुनें या लिखें', noItems: 'कम से कम एक सामान जोड़ें', amountPositive: 'शून्य से ज़्यादा राशि लिखें।',
    overDue: 'राशि बाकी ₹{{due}} से ज़्यादा है', noLinesToPay: 'इस दिन चुकाने के लिए कोई सामान नहीं', paymentFailed: 'भुगतान सहेजा नहीं जा सका',
    billNotFound: 'खरीद बिल नहीं मिला', dailyNotImportable: 'रोज़ की खरीद यहाँ स्टॉक में नहीं ली जा सकती।',
    notImportable: 'यह बिल स्टॉक में नहीं लिया जा सकता।', overQty: 'मात्रा बिल की बची मात्रा से ज़्यादा है।', lineChanged: 'बिल की मात्रा बदल गई। यह वस्तु दोबारा खोलें।', amountRequired: 'राशि ज़रूरी है',
    dateRequired: 'तारीख ज़रूरी है', storeSupplierRequired: 'दुकान और सप्लायर ज़रूरी हैं', badDailyScope: 'रोज़ की खरीद का प्रकार गलत है',
  },
};

const kn: Texts = {
  purchaseErrors: {
    supplierRequired: 'ಪೂರೈಕೆದಾರರನ್ನು ಆರಿಸಿ ಅಥವಾ ನಮೂದಿಸಿ', noItems: 'ಕನಿಷ್ಠ ಒಂದು ವಸ್ತು ಸೇರಿಸಿ', amountPositive: 'ಸೊನ್ನೆಗಿಂತ ಹೆಚ್ಚಿನ ಮೊತ್ತ ನಮೂದಿಸಿ.',
    overDue: 'ಮೊತ್ತ ಬಾಕಿ ₹{{due}} ಗಿಂತ ಹೆಚ್ಚು', noLinesToPay: 'ಈ ದಿನ ಪಾವತಿಸಲು ಯಾವುದೇ ವಸ್ತುಗಳಿಲ್ಲ', paymentFailed: 'ಪಾವತಿ ಉಳಿಸಲಾಗಲಿಲ್ಲ',
    billNotFound: 'ಖರೀದಿ ಬಿಲ್ ಸಿಗಲಿಲ್ಲ', dailyNotImportable: 'ದೈನಂದಿನ ಖರೀದಿಗಳನ್ನು ಇಲ್ಲಿ ಸ್ಟಾಕ್‌ಗೆ ತರಲಾಗದು.',
    notImportable: 'ಈ ಬಿಲ್ ಅನ್ನು ಸ್ಟಾಕ್‌ಗೆ ತರಲಾಗದು.', overQty: 'ಪ್ರಮಾಣ ಬಿಲ್‌ನ ಉಳಿದ ಪ್ರಮಾಣಕ್ಕಿಂತ ಹೆಚ್ಚು.', lineChanged: 'ಬಿಲ್‌ನ ಪ್ರಮಾಣ ಬದಲಾಗಿದೆ. ಈ ವಸ್ತುವನ್ನು ಮತ್ತೆ ತೆರೆಯಿರಿ.', amountRequired: 'ಮೊತ್ತ ಬೇಕು',
    dateRequired: 'ದಿನಾಂಕ ಬೇಕು', storeSupplierRequired: 'ಅಂಗಡಿ ಮತ್ತು ಪೂರೈಕೆದಾರರು ಬೇಕು', badDailyScope: 'ದೈನಂದಿನ ಖರೀದಿಯ ಪ್ರಕಾರ ತಪ್ಪಾಗಿದೆ',
  },
};

addTranslations({ en, hi, kn });
