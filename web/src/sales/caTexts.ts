// Labels of the accountant's details editor, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  expenseCa: {
    title: 'CA accounting details', help: 'Record what this expense was for and whose money paid for it. These details work with or without GST.',
    collapsedTitle: 'For your accountant (optional)', tapToOpen: 'tap to open', purpose: 'Expense purpose', needsReview: 'Needs review',
    purposes: { business: 'business', personal: 'personal', owner_contribution: 'owner contribution', owner_withdrawal: 'owner withdrawal', reimbursement: 'reimbursement', tax_payment: 'tax payment' },
    paidFrom: 'Paid from', businessFunds: 'Business funds', personalFunds: 'Personal funds',
    link: 'Related payment / original expense (optional)', noLink: 'No linked record', loadingLinks: 'Loading saved records…',
    linkUnavailable: 'Previously linked record — unavailable', linked: 'Linked record:',
    linkHelp: 'Choose a saved record from this device. Linking connects the records; it does not create or repeat a payment.',
    reference: 'Payment reference / note (optional)', gstTitle: 'GST and ITC review', hasGst: 'This expense has GST', rate: 'GST rate (%)',
    inclusive: 'Amount includes GST', gstin: 'Supplier GSTIN', supplyType: 'Supply type', intra: 'CGST + SGST', inter: 'IGST',
    itc: 'ITC review', itcUnreviewed: 'Not reviewed', itcEligible: 'Eligible - business use', itcIneligible: 'Ineligible', itcPartial: 'Partly eligible',
    share: 'Eligible share (%)', itcReason: 'ITC review reason', tdsTitle: 'TDS withheld from this expense', tdsKind: 'TDS system',
    tdsIncome: 'Income Tax TDS', tdsGst: 'GST TDS', tdsSection: 'Section / rule reference', tdsAmount: 'TDS amount',
    summary: 'Accounting figures', gross: 'Gross', gst: 'GST', tds: 'TDS', cashPaid: 'Cash paid',
    errors: {
      amount: 'Enter an amount greater than zero.', rate: 'GST rate must be between 0 and 100.', share: 'Eligible ITC share must be between 0 and 100.',
      tds: 'TDS must be between zero and the gross amount.', itcBusiness: 'Only business use can be marked eligible for ITC.',
      link: 'The linked record is unavailable in this store/company. Choose another record or remove the link.', linkCheck: 'Saved payment records could not be checked. Please try again.',
    },
    gstDisabled: 'GST is disabled for this business. Previously saved expense tax details are retained for historical reports.',
  },
};

const hi = {
  expenseCa: {
    title: 'CA लेखा विवरण', help: 'दर्ज करें कि यह खर्च किस लिए था और किसके पैसे से चुकाया गया। ये विवरण GST के साथ या बिना, दोनों में काम करते हैं।',
    collapsedTitle: 'आपके अकाउंटेंट के लिए (वैकल्पिक)', tapToOpen: 'खोलने के लिए दबाएँ', purpose: 'खर्च का उद्देश्य', needsReview: 'जाँच बाकी',
    purposes: { business: 'व्यापार', personal: 'निजी', owner_contribution: 'मालिक का योगदान', owner_withdrawal: 'मालिक की निकासी', reimbursement: 'प्रतिपूर्ति', tax_payment: 'कर भुगतान' },
    paidFrom: 'किससे चुकाया', businessFunds: 'व्यापार का पैसा', personalFunds: 'निजी पैसा',
    link: 'जुड़ा भुगतान / मूल खर्च (वैकल्पिक)', noLink: 'कोई जुड़ा रिकॉर्ड नहीं', loadingLinks: 'सहेजे रिकॉर्ड लोड हो रहे हैं…',
    linkUnavailable: 'पहले जुड़ा रिकॉर्ड — उपलब्ध नहीं', linked: 'जुड़ा रिकॉर्ड:',
    linkHelp: 'इस डिवाइस से एक सहेजा रिकॉर्ड चुनें। जोड़ने से रिकॉर्ड जुड़ते हैं; इससे कोई भुगतान बनता या दोहराया नहीं जाता।',
    reference: 'भुगतान संदर्भ / नोट (वैकल्पिक)', gstTitle: 'GST और ITC जाँच', hasGst: 'इस खर्च में GST है', rate: 'GST दर (%)',
    inclusive: 'राशि में GST शामिल है', gstin: 'सप्लायर GSTIN', supplyType: 'आपूर्ति प्रकार', intra: 'CGST + SGST', inter: 'IGST',
    itc: 'ITC जाँच', itcUnreviewed: 'जाँचा नहीं', itcEligible: 'योग्य - व्यापार उपयोग', itcIneligible: 'अयोग्य', itcPartial: 'आंशिक योग्य',
    share: 'योग्य हिस्सा (%)', itcReason: 'ITC जाँच का कारण', tdsTitle: 'इस खर्च से काटा गया TDS', tdsKind: 'TDS प्रणाली',
    tdsIncome: 'आयकर TDS', tdsGst: 'GST TDS', tdsSection: 'धारा / नियम संदर्भ', tdsAmount: 'TDS राशि',
    summary: 'लेखा आंकड़े', gross: 'सकल', gst: 'GST', tds: 'TDS', cashPaid: 'चुकाई नकद',
    errors: {
      amount: 'शून्य से अधिक राशि दर्ज करें।', rate: 'GST दर 0 और 100 के बीच होनी चाहिए।', share: 'योग्य ITC हिस्सा 0 और 100 के बीच होना चाहिए।',
      tds: 'TDS शून्य और सकल राशि के बीच होना चाहिए।', itcBusiness: 'केवल व्यापार उपयोग को ITC योग्य चिह्नित किया जा सकता है।',
      link: 'जुड़ा रिकॉर्ड इस स्टोर/कंपनी में उपलब्ध नहीं है। दूसरा रिकॉर्ड चुनें या लिंक हटाएँ।', linkCheck: 'सहेजे भुगतान रिकॉर्ड जाँचे नहीं जा सके। कृपया फिर से कोशिश करें।',
    },
    gstDisabled: 'इस व्यापार के लिए GST बंद है। पहले सहेजे कर विवरण पुरानी रिपोर्टों के लिए रखे गए हैं।',
  },
};

const kn = {
  expenseCa: {
    title: 'CA ಲೆಕ್ಕ ವಿವರಗಳು', help: 'ಈ ಖರ್ಚು ಯಾವುದಕ್ಕೆ ಮತ್ತು ಯಾರ ಹಣದಿಂದ ಪಾವತಿಯಾಯಿತು ಎಂದು ದಾಖಲಿಸಿ. ಈ ವಿವರಗಳು GST ಇದ್ದರೂ ಇಲ್ಲದಿದ್ದರೂ ಕೆಲಸ ಮಾಡುತ್ತವೆ.',
    collapsedTitle: 'ನಿಮ್ಮ ಲೆಕ್ಕಿಗರಿಗಾಗಿ (ಐಚ್ಛಿಕ)', tapToOpen: 'ತೆರೆಯಲು ಒತ್ತಿ', purpose: 'ಖರ್ಚಿನ ಉದ್ದೇಶ', needsReview: 'ಪರಿಶೀಲನೆ ಬೇಕು',
    purposes: { business: 'ವ್ಯವಹಾರ', personal: 'ವೈಯಕ್ತಿಕ', owner_contribution: 'ಮಾಲೀಕರ ಕೊಡುಗೆ', owner_withdrawal: 'ಮಾಲೀಕರ ಹಿಂಪಡೆತ', reimbursement: 'ಮರುಪಾವತಿ', tax_payment: 'ತೆರಿಗೆ ಪಾವತಿ' },
    paidFrom: 'ಯಾವುದರಿಂದ ಪಾವತಿ', businessFunds: 'ವ್ಯವಹಾರದ ಹಣ', personalFunds: 'ವೈಯಕ್ತಿಕ ಹಣ',
    link: 'ಸಂಬಂಧಿತ ಪಾವತಿ / ಮೂಲ ಖರ್ಚು (ಐಚ್ಛಿಕ)', noLink: 'ಜೋಡಿಸಿದ ದಾಖಲೆ ಇಲ್ಲ', loadingLinks: 'ಉಳಿಸಿದ ದಾಖಲೆಗಳನ್ನು ಲೋಡ್ ಮಾಡಲಾಗುತ್ತಿದೆ…',
    linkUnavailable: 'ಹಿಂದೆ ಜೋಡಿಸಿದ ದಾಖಲೆ — ಲಭ್ಯವಿಲ್ಲ', linked: 'ಜೋಡಿಸಿದ ದಾಖಲೆ:',
    linkHelp: 'ಈ ಸಾಧನದಿಂದ ಉಳಿಸಿದ ದಾಖಲೆಯನ್ನು ಆರಿಸಿ. ಜೋಡಿಸುವುದು ದಾಖಲೆಗಳನ್ನು ಸಂಪರ್ಕಿಸುತ್ತದೆ; ಅದು ಪಾವತಿಯನ್ನು ರಚಿಸುವುದಿಲ್ಲ ಅಥವಾ ಪುನರಾವರ್ತಿಸುವುದಿಲ್ಲ.',
    reference: 'ಪಾವತಿ ಉಲ್ಲೇಖ / ಟಿಪ್ಪಣಿ (ಐಚ್ಛಿಕ)', gstTitle: 'GST ಮತ್ತು ITC ಪರಿಶೀಲನೆ', hasGst: 'ಈ ಖರ್ಚಿನಲ್ಲಿ GST ಇದೆ', rate: 'GST ದರ (%)',
    inclusive: 'ಮೊತ್ತದಲ್ಲಿ GST ಸೇರಿದೆ', gstin: 'ಸರಬರಾಜುದಾರ GSTIN', supplyType: 'ಸರಬರಾಜು ಪ್ರಕಾರ', intra: 'CGST + SGST', inter: 'IGST',
    itc: 'ITC ಪರಿಶೀಲನೆ', itcUnreviewed: 'ಪರಿಶೀಲಿಸಿಲ್ಲ', itcEligible: 'ಅರ್ಹ - ವ್ಯವಹಾರ ಬಳಕೆ', itcIneligible: 'ಅನರ್ಹ', itcPartial: 'ಭಾಗಶಃ ಅರ್ಹ',
    share: 'ಅರ್ಹ ಪಾಲು (%)', itcReason: 'ITC ಪರಿಶೀಲನೆಯ ಕಾರಣ', tdsTitle: 'ಈ ಖರ್ಚಿನಿಂದ ಕಡಿತಗೊಳಿಸಿದ TDS', tdsKind: 'TDS ವ್ಯವಸ್ಥೆ',
    tdsIncome: 'ಆದಾಯ ತೆರಿಗೆ TDS', tdsGst: 'GST TDS', tdsSection: 'ಸೆಕ್ಷನ್ / ನಿಯಮ ಉಲ್ಲೇಖ', tdsAmount: 'TDS ಮೊತ್ತ',
    summary: 'ಲೆಕ್ಕದ ಅಂಕಿಗಳು', gross: 'ಒಟ್ಟು', gst: 'GST', tds: 'TDS', cashPaid: 'ಪಾವತಿಸಿದ ನಗದು',
    errors: {
      amount: 'ಸೊನ್ನೆಗಿಂತ ಹೆಚ್ಚಿನ ಮೊತ್ತ ನಮೂದಿಸಿ.', rate: 'GST ದರ 0 ಮತ್ತು 100 ರ ನಡುವೆ ಇರಬೇಕು.', share: 'ಅರ್ಹ ITC ಪಾಲು 0 ಮತ್ತು 100 ರ ನಡುವೆ ಇರಬೇಕು.',
      tds: 'TDS ಸೊನ್ನೆ ಮತ್ತು ಒಟ್ಟು ಮೊತ್ತದ ನಡುವೆ ಇರಬೇಕು.', itcBusiness: 'ವ್ಯವಹಾರ ಬಳಕೆಯನ್ನು ಮಾತ್ರ ITC ಗೆ ಅರ್ಹ ಎಂದು ಗುರುತಿಸಬಹುದು.',
      link: 'ಜೋಡಿಸಿದ ದಾಖಲೆ ಈ ಅಂಗಡಿ/ಕಂಪನಿಯಲ್ಲಿ ಲಭ್ಯವಿಲ್ಲ. ಬೇರೆ ದಾಖಲೆ ಆರಿಸಿ ಅಥವಾ ಜೋಡಣೆ ತೆಗೆಯಿರಿ.', linkCheck: 'ಉಳಿಸಿದ ಪಾವತಿ ದಾಖಲೆಗಳನ್ನು ಪರಿಶೀಲಿಸಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    },
    gstDisabled: 'ಈ ವ್ಯವಹಾರಕ್ಕೆ GST ನಿಷ್ಕ್ರಿಯವಾಗಿದೆ. ಹಿಂದೆ ಉಳಿಸಿದ ತೆರಿಗೆ ವಿವರಗಳನ್ನು ಹಳೆಯ ವರದಿಗಳಿಗಾಗಿ ಇರಿಸಲಾಗಿದೆ.',
  },
};

addTranslations({ en, hi, kn });
