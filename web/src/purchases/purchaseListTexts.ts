// Labels of the purchase invoices list (standard and daily), in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  purchaseList: {
    dailyTitle: 'Daily Purchases', standardHint: 'Standard supplier bills · GST / ITC records', dailyHint: 'Auto-generated daily supplier payouts',
    standardTab: 'Standard Purchase', dailyTab: 'Daily Purchase', create: 'Create',
    salesPurchases: 'Sales Purchases', servicePurchases: 'Service Purchases', billDate: 'Bill date', today: 'Today', all: 'All',
    noneOnDay: 'No purchase invoices on {{date}}.', noneDailySales: 'No daily sales purchase invoices found.', noneDailyService: 'No daily service purchase invoices found.',
    noneStandard: 'No standard purchase invoices yet. Tap <b>Create</b> to add one.',
    rowLabel: 'Purchase invoice {{no}} from {{supplier}}', items: '{{n}} item(s)', due: 'Due: {{amount}}',
    draft: 'DRAFT', paid: 'PAID', partial: 'PARTIAL', unpaid: 'UNPAID',
    stockDone: 'STOCK ✓', stockPart: 'STOCK ({{added}}/{{total}})', stockPartHint: '{{added}} of {{total}} items imported', lowStockDraft: '🔔 LOW STOCK DRAFT',
    edit: 'Edit', delete: 'Delete', addStock: 'Add Stock from Invoice',
    draftNoStock: 'Cannot add stock from a draft invoice', stockAlready: 'Stock already added to inventory', addRemaining: 'Add remaining stock ({{n}} items left)',
    alreadyStocked: 'Stock already added to inventory for this invoice',
    stockSaved: 'Stock saved: updated {{updated}}, added {{created}} items', stockUpdated: 'Stock updated: {{n}} items', stockAdded: 'Stock added: {{n}} new items',
    stockFailed: 'Could not save stock. Please try again.',
    deleteTitle: 'Delete purchase invoice?', deleteAsk: 'Remove the {{total}} invoice for {{supplier}}?', deleteAlso: 'This will also: {{list}}. This cannot be undone.',
    alsoStock: 'remove the imported stock', alsoPayout: "clear the supplier's payout entry", alsoPersonal: 'reverse the {{amount}} payment (personal)', alsoBusiness: 'reverse the {{amount}} payment (business)',
    deleted: 'Purchase invoice deleted', deletedReversed: 'Purchase invoice deleted · {{amount}} payout reversed', deleteFailed: 'Could not delete',
    ourStore: 'Our Store',
  },
};

const hi = {
  purchaseList: {
    dailyTitle: 'दैनिक खरीद', standardHint: 'सप्लायर के स्टैंडर्ड बिल · GST / ITC रिकॉर्ड', dailyHint: 'सप्लायर के दैनिक भुगतान, अपने-आप बने',
    standardTab: 'स्टैंडर्ड खरीद', dailyTab: 'दैनिक खरीद', create: 'नया बनाएँ',
    salesPurchases: 'बिक्री की खरीद', servicePurchases: 'सर्विस की खरीद', billDate: 'बिल की तारीख', today: 'आज', all: 'सभी',
    noneOnDay: '{{date}} को कोई खरीद बिल नहीं।', noneDailySales: 'बिक्री का कोई दैनिक खरीद बिल नहीं मिला।', noneDailyService: 'सर्विस का कोई दैनिक खरीद बिल नहीं मिला।',
    noneStandard: 'अभी कोई स्टैंडर्ड खरीद बिल नहीं है। जोड़ने के लिए <b>नया बनाएँ</b> दबाएँ।',
    rowLabel: '{{supplier}} से खरीद बिल {{no}}', items: '{{n}} वस्तुएँ', due: 'बकाया: {{amount}}',
    draft: 'ड्राफ़्ट', paid: 'भुगतान हुआ', partial: 'आंशिक', unpaid: 'बकाया',
    stockDone: 'स्टॉक ✓', stockPart: 'स्टॉक ({{added}}/{{total}})', stockPartHint: '{{total}} में से {{added}} वस्तुएँ स्टॉक में आईं', lowStockDraft: '🔔 कम स्टॉक ड्राफ़्ट',
    edit: 'बदलें', delete: 'हटाएँ', addStock: 'बिल से स्टॉक जोड़ें',
    draftNoStock: 'ड्राफ़्ट बिल से स्टॉक नहीं जोड़ा जा सकता', stockAlready: 'स्टॉक पहले ही जोड़ा जा चुका है', addRemaining: 'बाकी स्टॉक जोड़ें ({{n}} वस्तुएँ बाकी)',
    alreadyStocked: 'इस बिल का स्टॉक पहले ही जोड़ा जा चुका है',
    stockSaved: 'स्टॉक सहेजा गया: {{updated}} बदलीं, {{created}} नई जोड़ीं', stockUpdated: 'स्टॉक बदला गया: {{n}} वस्तुएँ', stockAdded: 'स्टॉक जोड़ा गया: {{n}} नई वस्तुएँ',
    stockFailed: 'स्टॉक सहेजा नहीं जा सका। फिर से कोशिश करें।',
    deleteTitle: 'खरीद बिल हटाएँ?', deleteAsk: '{{supplier}} का {{total}} का बिल हटाएँ?', deleteAlso: 'इसके साथ यह भी होगा: {{list}}। इसे वापस नहीं किया जा सकता।',
    alsoStock: 'जोड़ा गया स्टॉक हटेगा', alsoPayout: 'सप्लायर के भुगतान की एंट्री हटेगी', alsoPersonal: '{{amount}} का भुगतान (निजी) वापस होगा', alsoBusiness: '{{amount}} का भुगतान (व्यापार) वापस होगा',
    deleted: 'खरीद बिल हटाया गया', deletedReversed: 'खरीद बिल हटाया गया · {{amount}} का भुगतान वापस हुआ', deleteFailed: 'हटाया नहीं जा सका',
    ourStore: 'हमारी दुकान',
  },
};

const kn = {
  purchaseList: {
    dailyTitle: 'ದೈನಂದಿನ ಖರೀದಿಗಳು', standardHint: 'ಪೂರೈಕೆದಾರರ ಸ್ಟ್ಯಾಂಡರ್ಡ್ ಬಿಲ್‌ಗಳು · GST / ITC ದಾಖಲೆಗಳು', dailyHint: 'ತಾನಾಗಿ ಆದ ಪೂರೈಕೆದಾರರ ದೈನಂದಿನ ಪಾವತಿಗಳು',
    standardTab: 'ಸ್ಟ್ಯಾಂಡರ್ಡ್ ಖರೀದಿ', dailyTab: 'ದೈನಂದಿನ ಖರೀದಿ', create: 'ಹೊಸದು ಮಾಡಿ',
    salesPurchases: 'ಮಾರಾಟದ ಖರೀದಿಗಳು', servicePurchases: 'ಸೇವೆಯ ಖರೀದಿಗಳು', billDate: 'ಬಿಲ್ ದಿನಾಂಕ', today: 'ಇಂದು', all: 'ಎಲ್ಲಾ',
    noneOnDay: '{{date}} ರಂದು ಯಾವುದೇ ಖರೀದಿ ಬಿಲ್ ಇಲ್ಲ.', noneDailySales: 'ಮಾರಾಟದ ಯಾವುದೇ ದೈನಂದಿನ ಖರೀದಿ ಬಿಲ್ ಸಿಗಲಿಲ್ಲ.', noneDailyService: 'ಸೇವೆಯ ಯಾವುದೇ ದೈನಂದಿನ ಖರೀದಿ ಬಿಲ್ ಸಿಗಲಿಲ್ಲ.',
    noneStandard: 'ಇನ್ನೂ ಯಾವುದೇ ಸ್ಟ್ಯಾಂಡರ್ಡ್ ಖರೀದಿ ಬಿಲ್ ಇಲ್ಲ. ಸೇರಿಸಲು <b>ಹೊಸದು ಮಾಡಿ</b> ಒತ್ತಿ.',
    rowLabel: '{{supplier}} ಅವರಿಂದ ಖರೀದಿ ಬಿಲ್ {{no}}', items: '{{n}} ವಸ್ತು(ಗಳು)', due: 'ಬಾಕಿ: {{amount}}',
    draft: 'ಡ್ರಾಫ್ಟ್', paid: 'ಪಾವತಿಯಾಗಿದೆ', partial: 'ಭಾಗಶಃ', unpaid: 'ಬಾಕಿ',
    stockDone: 'ಸ್ಟಾಕ್ ✓', stockPart: 'ಸ್ಟಾಕ್ ({{added}}/{{total}})', stockPartHint: '{{total}} ರಲ್ಲಿ {{added}} ವಸ್ತುಗಳು ಸ್ಟಾಕ್‌ಗೆ ಬಂದಿವೆ', lowStockDraft: '🔔 ಕಡಿಮೆ ಸ್ಟಾಕ್ ಡ್ರಾಫ್ಟ್',
    edit: 'ತಿದ್ದಿ', delete: 'ಅಳಿಸಿ', addStock: 'ಬಿಲ್‌ನಿಂದ ಸ್ಟಾಕ್ ಸೇರಿಸಿ',
    draftNoStock: 'ಡ್ರಾಫ್ಟ್ ಬಿಲ್‌ನಿಂದ ಸ್ಟಾಕ್ ಸೇರಿಸಲಾಗದು', stockAlready: 'ಸ್ಟಾಕ್ ಈಗಾಗಲೇ ಸೇರಿಸಲಾಗಿದೆ', addRemaining: 'ಉಳಿದ ಸ್ಟಾಕ್ ಸೇರಿಸಿ ({{n}} ವಸ್ತುಗಳು ಬಾಕಿ)',
    alreadyStocked: 'ಈ ಬಿಲ್‌ನ ಸ್ಟಾಕ್ ಈಗಾಗಲೇ ಸೇರಿಸಲಾಗಿದೆ',
    stockSaved: 'ಸ್ಟಾಕ್ ಉಳಿಸಲಾಗಿದೆ: {{updated}} ನವೀಕರಿಸಲಾಗಿದೆ, {{created}} ಹೊಸದು ಸೇರಿಸಲಾಗಿದೆ', stockUpdated: 'ಸ್ಟಾಕ್ ನವೀಕರಿಸಲಾಗಿದೆ: {{n}} ವಸ್ತುಗಳು', stockAdded: 'ಸ್ಟಾಕ್ ಸೇರಿಸಲಾಗಿದೆ: {{n}} ಹೊಸ ವಸ್ತುಗಳು',
    stockFailed: 'ಸ್ಟಾಕ್ ಉಳಿಸಲಾಗಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    deleteTitle: 'ಖರೀದಿ ಬಿಲ್ ಅಳಿಸಬೇಕೆ?', deleteAsk: '{{supplier}} ಅವರ {{total}} ಬಿಲ್ ಅಳಿಸಬೇಕೆ?', deleteAlso: 'ಇದರೊಂದಿಗೆ: {{list}}. ಇದನ್ನು ಹಿಂಪಡೆಯಲಾಗದು.',
    alsoStock: 'ಸೇರಿಸಿದ ಸ್ಟಾಕ್ ತೆಗೆಯಲಾಗುತ್ತದೆ', alsoPayout: 'ಪೂರೈಕೆದಾರರ ಪಾವತಿ ನಮೂದು ತೆಗೆಯಲಾಗುತ್ತದೆ', alsoPersonal: '{{amount}} ಪಾವತಿ (ವೈಯಕ್ತಿಕ) ಹಿಂತಿರುಗಿಸಲಾಗುತ್ತದೆ', alsoBusiness: '{{amount}} ಪಾವತಿ (ವ್ಯಾಪಾರ) ಹಿಂತಿರುಗಿಸಲಾಗುತ್ತದೆ',
    deleted: 'ಖರೀದಿ ಬಿಲ್ ಅಳಿಸಲಾಗಿದೆ', deletedReversed: 'ಖರೀದಿ ಬಿಲ್ ಅಳಿಸಲಾಗಿದೆ · {{amount}} ಪಾವತಿ ಹಿಂತಿರುಗಿಸಲಾಗಿದೆ', deleteFailed: 'ಅಳಿಸಲಾಗಲಿಲ್ಲ',
    ourStore: 'ನಮ್ಮ ಅಂಗಡಿ',
  },
};

addTranslations({ en, hi, kn });
