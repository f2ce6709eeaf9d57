// Labels of the daily expenses book, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  expenses: {
    crumb: 'Expenses', crumbDay: 'Daily Log', subtitle: 'Manage and track your operational outflows for today.',
    prevDay: 'Previous day', nextDay: 'Next day', addExpense: 'Add Expense', search: 'Search expense...',
    all: 'All', business: 'Business', personal: 'Personal', cash: 'Cash', digital: 'Digital/Bank',
    todayTotal: "Today's Total Outflow", totalToday: 'Total Outflow Today:',
    noneFound: 'No expenses found.', noneForDate: 'No expenses found for this date.',
    chipDaily: 'Supplier · Daily', chipStandard: 'Supplier · Standard', chipSalary: 'Salary', chipCommission: 'Staff Commission',
    colCategory: 'Category', colDescription: 'Description', colMode: 'Mode', colAmount: 'Amount', colActions: 'Actions',
    edit: 'Edit', delete: 'Delete', partial: '(partial)',
    deleteTitle: 'Delete Expense?', deleteBody: 'Are you sure you want to remove this expense?',
    loanTitle: 'Revert Loan Payment?',
    loanBody: 'This expense of {{amount}} is a loan payment ("{{description}}"). Deleting it also deletes the loan payment and restores the balance, missed days and due dates. Are you sure?',
    modal: {
      addPurchase: 'Add Purchase Payment', editPurchase: 'Edit purchase payment', addCommission: 'Staff commission (business)', editCommission: 'Edit staff commission',
      add: 'Add Expense', edit: 'Edit expense', subEdit: 'Update this entry on your daily business log.', subPurchase: 'Pay for parts/products used in invoices',
      subCommission: 'Paid from business — shows on Dashboard operating expenses', subOther: 'Log business expenditures',
      category: 'Category', selectCategory: 'Select category...', amount: 'Amount (₹)', date: 'Date', mode: 'Payment Mode', description: 'Notes / Invoice No.',
      modeCash: 'Cash', modeUpi: 'UPI', modeCard: 'Card', modeBank: 'Bank',
      staff: 'Staff member', selectStaff: 'Select staff…', noStaff: 'Add staff users in Settings first.',
      supplier: 'Supplier', selectSupplier: 'Select supplier…', scope: 'Scope', sales: 'Sales', service: 'Service',
      noItems: 'No unpaid {{scope}} items for this supplier.', invoice: 'Linked sales invoice (optional)', noInvoice: 'No linked invoice', searchInvoice: 'Search invoices…',
      cancel: 'Cancel', save: 'Save', saving: 'Saving…', saveFailed: 'Could not save expense.',
    },
    cat: {
      'Supplier Payout — Daily': 'Supplier Payout — Daily', 'Supplier Payout — Standard': 'Supplier Payout — Standard', Salary: 'Salary',
      'Staff Commission': 'Staff Commission', Rent: 'Rent', Utilities: 'Utilities & Bills', Purchase: 'Purchase / Inventory', Maintenance: 'Maintenance',
      Marketing: 'Marketing & Sales', Travel: 'Transport & Travel', Food: 'Food & Refreshments', Office: 'Office Supplies', Other: 'Other',
    },
    toast: {
      added: 'Expense added successfully', updated: 'Expense updated', removed: 'Expense removed', removedLoan: 'Expense removed and loan payment reverted',
      commission: 'Staff commission recorded (business)', batchUnpaid: 'Batch payout marked unpaid in Supplier Payouts',
      itemUnpaid: 'Item marked as unpaid in Supplier Payouts', itemsUnpaid: 'Items marked unpaid in Supplier Payouts',
    },
  },
};

const hi = {
  expenses: {
    crumb: 'खर्च', crumbDay: 'दैनिक लॉग', subtitle: 'आज के अपने परिचालन खर्चों का प्रबंधन और हिसाब रखें।',
    prevDay: 'पिछला दिन', nextDay: 'अगला दिन', addExpense: 'खर्च जोड़ें', search: 'खर्च खोजें...',
    all: 'सभी', business: 'व्यवसाय', personal: 'निजी', cash: 'नकद', digital: 'डिजिटल/बैंक',
    todayTotal: 'आज का कुल खर्च', totalToday: 'आज का कुल खर्च:',
    noneFound: 'कोई खर्च नहीं मिला।', noneForDate: 'इस तारीख के लिए कोई खर्च नहीं मिला।',
    chipDaily: 'सप्लायर · दैनिक', chipStandard: 'सप्लायर · स्टैंडर्ड', chipSalary: 'वेतन', chipCommission: 'स्टाफ कमीशन',
    colCategory: 'श्रेणी', colDescription: 'विवरण', colMode: 'माध्यम', colAmount: 'राशि', colActions: 'कार्य',
    edit: 'बदलें', delete: 'हटाएँ', partial: '(आंशिक)',
    deleteTitle: 'खर्च हटाएँ?', deleteBody: 'क्या आप यह खर्च हटाना चाहते हैं?',
    loanTitle: 'ऋण भुगतान वापस लें?',
    loanBody: '{{amount}} का यह खर्च एक ऋण भुगतान है ("{{description}}")। इसे हटाने से ऋण भुगतान भी हटेगा और बकाया, छूटे दिन और देय तारीखें पहले जैसी हो जाएँगी। क्या आप निश्चित हैं?',
    modal: {
      addPurchase: 'खरीद भुगतान जोड़ें', editPurchase: 'खरीद भुगतान बदलें', addCommission: 'स्टाफ कमीशन (व्यवसाय)', editCommission: 'स्टाफ कमीशन बदलें',
      add: 'खर्च जोड़ें', edit: 'खर्च बदलें', subEdit: 'अपने दैनिक व्यवसाय लॉग में यह प्रविष्टि अपडेट करें।', subPurchase: 'बिलों में लगे पुर्जों/सामान का भुगतान',
      subCommission: 'व्यवसाय से भुगतान — डैशबोर्ड के परिचालन खर्च में दिखेगा', subOther: 'व्यवसाय के खर्च दर्ज करें',
      category: 'श्रेणी', selectCategory: 'श्रेणी चुनें...', amount: 'राशि (₹)', date: 'तारीख', mode: 'भुगतान माध्यम', description: 'नोट / बिल नंबर',
      modeCash: 'नकद', modeUpi: 'UPI', modeCard: 'कार्ड', modeBank: 'बैंक',
      staff: 'स्टाफ सदस्य', selectStaff: 'स्टाफ चुनें…', noStaff: 'पहले सेटिंग्स में स्टाफ जोड़ें।',
      supplier: 'सप्लायर', selectSupplier: 'सप्लायर चुनें…', scope: 'प्रकार', sales: 'बिक्री', service: 'सर्विस',
      noItems: 'इस सप्लायर के कोई बकाया {{scope}} आइटम नहीं।', invoice: 'जुड़ा बिक्री बिल (वैकल्पिक)', noInvoice: 'कोई बिल नहीं जुड़ा', searchInvoice: 'बिल खोजें…',
      cancel: 'रद्द करें', save: 'सहेजें', saving: 'सहेजा जा रहा है…', saveFailed: 'खर्च सहेजा नहीं जा सका।',
    },
    cat: {
      'Supplier Payout — Daily': 'सप्लायर भुगतान — दैनिक', 'Supplier Payout — Standard': 'सप्लायर भुगतान — स्टैंडर्ड', Salary: 'वेतन',
      'Staff Commission': 'स्टाफ कमीशन', Rent: 'किराया', Utilities: 'बिजली-पानी व बिल', Purchase: 'खरीद / माल', Maintenance: 'रखरखाव',
      Marketing: 'मार्केटिंग व बिक्री', Travel: 'परिवहन व यात्रा', Food: 'खाना व नाश्ता', Office: 'ऑफिस सामान', Other: 'अन्य',
    },
    toast: {
      added: 'खर्च जोड़ा गया', updated: 'खर्च अपडेट हुआ', removed: 'खर्च हटाया गया', removedLoan: 'खर्च हटाया गया और ऋण भुगतान वापस लिया गया',
      commission: 'स्टाफ कमीशन दर्ज हुआ (व्यवसाय)', batchUnpaid: 'सप्लायर भुगतान में पूरा दिन बकाया किया गया',
      itemUnpaid: 'सप्लायर भुगतान में आइटम बकाया किया गया', itemsUnpaid: 'सप्लायर भुगतान में आइटम बकाया किए गए',
    },
  },
};

const kn = {
  expenses: {
    crumb: 'ಖರ್ಚುಗಳು', crumbDay: 'ದೈನಂದಿನ ದಾಖಲೆ', subtitle: 'ಇಂದಿನ ನಿಮ್ಮ ಕಾರ್ಯಾಚರಣೆಯ ಖರ್ಚುಗಳನ್ನು ನಿರ್ವಹಿಸಿ ಮತ್ತು ಗಮನಿಸಿ.',
    prevDay: 'ಹಿಂದಿನ ದಿನ', nextDay: 'ಮುಂದಿನ ದಿನ', addExpense: 'ಖರ್ಚು ಸೇರಿಸಿ', search: 'ಖರ್ಚು ಹುಡುಕಿ...',
    all: 'ಎಲ್ಲಾ', business: 'ವ್ಯಾಪಾರ', personal: 'ವೈಯಕ್ತಿಕ', cash: 'ನಗದು', digital: 'ಡಿಜಿಟಲ್/ಬ್ಯಾಂಕ್',
    todayTotal: 'ಇಂದಿನ ಒಟ್ಟು ಖರ್ಚು', totalToday: 'ಇಂದಿನ ಒಟ್ಟು ಖರ್ಚು:',
    noneFound: 'ಯಾವುದೇ ಖರ್ಚು ಸಿಗಲಿಲ್ಲ.', noneForDate: 'ಈ ದಿನಾಂಕಕ್ಕೆ ಯಾವುದೇ ಖರ್ಚು ಸಿಗಲಿಲ್ಲ.',
    chipDaily: 'ಪೂರೈಕೆದಾರ · ದೈನಂದಿನ', chipStandard: 'ಪೂರೈಕೆದಾರ · ಸ್ಟ್ಯಾಂಡರ್ಡ್', chipSalary: 'ಸಂಬಳ', chipCommission: 'ಸಿಬ್ಬಂದಿ ಕಮಿಷನ್',
    colCategory: 'ವರ್ಗ', colDescription: 'ವಿವರ', colMode: 'ವಿಧಾನ', colAmount: 'ಮೊತ್ತ', colActions: 'ಕ್ರಿಯೆಗಳು',
    edit: 'ತಿದ್ದು', delete: 'ಅಳಿಸಿ', partial: '(ಭಾಗಶಃ)',
    deleteTitle: 'ಖರ್ಚು ಅಳಿಸಬೇಕೇ?', deleteBody: 'ಈ ಖರ್ಚನ್ನು ತೆಗೆದುಹಾಕಲು ಖಚಿತವೇ?',
    loanTitle: 'ಸಾಲ ಪಾವತಿ ಹಿಂಪಡೆಯಬೇಕೇ?',
    loanBody: '{{amount}} ರ ಈ ಖರ್ಚು ಒಂದು ಸಾಲ ಪಾವತಿ ("{{description}}"). ಇದನ್ನು ಅಳಿಸಿದರೆ ಸಾಲ ಪಾವತಿಯೂ ಅಳಿಯುತ್ತದೆ ಮತ್ತು ಬಾಕಿ, ತಪ್ಪಿದ ದಿನಗಳು ಮತ್ತು ಗಡುವು ದಿನಾಂಕಗಳು ಹಿಂದಿನಂತಾಗುತ್ತವೆ. ಖಚಿತವೇ?',
    modal: {
      addPurchase: 'ಖರೀದಿ ಪಾವತಿ ಸೇರಿಸಿ', editPurchase: 'ಖರೀದಿ ಪಾವತಿ ತಿದ್ದು', addCommission: 'ಸಿಬ್ಬಂದಿ ಕಮಿಷನ್ (ವ್ಯಾಪಾರ)', editCommission: 'ಸಿಬ್ಬಂದಿ ಕಮಿಷನ್ ತಿದ್ದು',
      add: 'ಖರ್ಚು ಸೇರಿಸಿ', edit: 'ಖರ್ಚು ತಿದ್ದು', subEdit: 'ನಿಮ್ಮ ದೈನಂದಿನ ವ್ಯಾಪಾರ ದಾಖಲೆಯಲ್ಲಿ ಈ ನಮೂದನ್ನು ನವೀಕರಿಸಿ.', subPurchase: 'ಬಿಲ್‌ಗಳಲ್ಲಿ ಬಳಸಿದ ಭಾಗ/ಸಾಮಗ್ರಿಗಳಿಗೆ ಪಾವತಿ',
      subCommission: 'ವ್ಯಾಪಾರದಿಂದ ಪಾವತಿ — ಡ್ಯಾಶ್‌ಬೋರ್ಡ್ ಕಾರ್ಯಾಚರಣೆ ಖರ್ಚಿನಲ್ಲಿ ತೋರುತ್ತದೆ', subOther: 'ವ್ಯಾಪಾರದ ಖರ್ಚುಗಳನ್ನು ದಾಖಲಿಸಿ',
      category: 'ವರ್ಗ', selectCategory: 'ವರ್ಗ ಆರಿಸಿ...', amount: 'ಮೊತ್ತ (₹)', date: 'ದಿನಾಂಕ', mode: 'ಪಾವತಿ ವಿಧಾನ', description: 'ಟಿಪ್ಪಣಿ / ಬಿಲ್ ಸಂಖ್ಯೆ',
      modeCash: 'ನಗದು', modeUpi: 'UPI', modeCard: 'ಕಾರ್ಡ್', modeBank: 'ಬ್ಯಾಂಕ್',
      staff: 'ಸಿಬ್ಬಂದಿ', selectStaff: 'ಸಿಬ್ಬಂದಿ ಆರಿಸಿ…', noStaff: 'ಮೊದಲು ಸೆಟ್ಟಿಂಗ್ಸ್‌ನಲ್ಲಿ ಸಿಬ್ಬಂದಿ ಸೇರಿಸಿ.',
      supplier: 'ಪೂರೈಕೆದಾರ', selectSupplier: 'ಪೂರೈಕೆದಾರ ಆರಿಸಿ…', scope: 'ವಿಧ', sales: 'ಮಾರಾಟ', service: 'ಸೇವೆ',
      noItems: 'ಈ ಪೂರೈಕೆದಾರರ ಬಾಕಿ {{scope}} ಐಟಂಗಳಿಲ್ಲ.', invoice: 'ಜೋಡಿಸಿದ ಮಾರಾಟ ಬಿಲ್ (ಐಚ್ಛಿಕ)', noInvoice: 'ಯಾವ ಬಿಲ್ ಜೋಡಿಸಿಲ್ಲ', searchInvoice: 'ಬಿಲ್ ಹುಡುಕಿ…',
      cancel: 'ರದ್ದುಮಾಡಿ', save: 'ಉಳಿಸಿ', saving: 'ಉಳಿಸಲಾಗುತ್ತಿದೆ…', saveFailed: 'ಖರ್ಚು ಉಳಿಸಲಾಗಲಿಲ್ಲ.',
    },
    cat: {
      'Supplier Payout — Daily': 'ಪೂರೈಕೆದಾರ ಪಾವತಿ — ದೈನಂದಿನ', 'Supplier Payout — Standard': 'ಪೂರೈಕೆದಾರ ಪಾವತಿ — ಸ್ಟ್ಯಾಂಡರ್ಡ್', Salary: 'ಸಂಬಳ',
      'Staff Commission': 'ಸಿಬ್ಬಂದಿ ಕಮಿಷನ್', Rent: 'ಬಾಡಿಗೆ', Utilities: 'ವಿದ್ಯುತ್-ನೀರು ಮತ್ತು ಬಿಲ್‌ಗಳು', Purchase: 'ಖರೀದಿ / ದಾಸ್ತಾನು', Maintenance: 'ನಿರ್ವಹಣೆ',
      Marketing: 'ಮಾರ್ಕೆಟಿಂಗ್ ಮತ್ತು ಮಾರಾಟ', Travel: 'ಸಾರಿಗೆ ಮತ್ತು ಪ್ರಯಾಣ', Food: 'ಊಟ ಮತ್ತು ತಿಂಡಿ', Office: 'ಕಚೇರಿ ಸಾಮಗ್ರಿ', Other: 'ಇತರೆ',
    },
    toast: {
      added: 'ಖರ್ಚು ಸೇರಿಸಲಾಗಿದೆ', updated: 'ಖರ್ಚು ನವೀಕರಿಸಲಾಗಿದೆ', removed: 'ಖರ್ಚು ತೆಗೆದುಹಾಕಲಾಗಿದೆ', removedLoan: 'ಖರ್ಚು ತೆಗೆದುಹಾಕಲಾಗಿದೆ ಮತ್ತು ಸಾಲ ಪಾವತಿ ಹಿಂಪಡೆಯಲಾಗಿದೆ',
      commission: 'ಸಿಬ್ಬಂದಿ ಕಮಿಷನ್ ದಾಖಲಾಗಿದೆ (ವ್ಯಾಪಾರ)', batchUnpaid: 'ಪೂರೈಕೆದಾರ ಪಾವತಿಯಲ್ಲಿ ಇಡೀ ದಿನ ಬಾಕಿ ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ',
      itemUnpaid: 'ಪೂರೈಕೆದಾರ ಪಾವತಿಯಲ್ಲಿ ಐಟಂ ಬಾಕಿ ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ', itemsUnpaid: 'ಪೂರೈಕೆದಾರ ಪಾವತಿಯಲ್ಲಿ ಐಟಂಗಳು ಬಾಕಿ ಎಂದು ಗುರುತಿಸಲಾಗಿದೆ',
    },
  },
};

addTranslations({ en, hi, kn });
